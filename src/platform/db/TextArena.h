#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace db {

// The texts of a data set's cells, decoded side by side into shared blocks and named by a handle
// of eight bytes instead of a string each: a result of a few hundred thousand rows holds millions
// of texts, and a string object per cell (with its variant around it) took more memory than the
// texts themselves. A text taken out is an ordinary QString holding a reference to its block
// (Qt's strings may start anywhere inside their array data), so it stays valid after the data
// set is gone; a block is freed when the arena and the last such string have let it go. Each
// text ends in a 0, as a QString's data must.
class TextArena {
public:
    using Handle = std::uint64_t;
    // The empty text (not a null string) is always handle 0.
    static constexpr Handle Empty = 0;

    TextArena() = default;
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;

    // Decodes UTF-8 (a broken sequence as QString::fromUtf8 would take it) into the arena.
    Handle add(const char *utf8, int size);
    Handle add(QStringView text);

    QString text(Handle h) const;
    QStringView view(Handle h) const;

    // The bytes of the blocks the arena holds.
    std::size_t memoryUse() const;

private:
    static constexpr qsizetype kBlock = 16384; // UTF-16 units; offsets take 14 bits
    static constexpr int kOffsetShift = 24, kBlockShift = 38;
    static constexpr std::uint64_t kLengthMask = 0xFFFFFF; // the mask itself: a whole block
    // Room for size units (and the 0 after them) in the current block, started if need be;
    // where they go.
    char16_t *room(qsizetype size);
    Handle place(char16_t *start, qsizetype length);
    Handle own(QString &&whole);

    // Stateless: every text decodes alone, a broken sequence at its end included, as fromUtf8.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
    // Each block holds its own reference; a text too long for the blocks is a block of its own,
    // whose size is the text's length.
    std::vector<QStringPrivate> blocks_;
    qsizetype used_ = kBlock; // in the last shared block
    int current_ = -1;        // the shared block being filled
};

} // namespace db
