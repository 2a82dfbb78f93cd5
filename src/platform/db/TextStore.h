#pragma once

#include <QString>
#include <QStringDecoder>

#include <string>
#include <string_view>

namespace db {

// Strings for the texts of many cells read or worked out at once, decoded side by side into
// shared blocks instead of one allocation each: a result of a few hundred thousand rows holds a million texts
// or more, and allocating and later freeing each of them cost more than reading them from the
// engine. Every string is an ordinary QString holding a reference to its block (Qt's strings may
// start anywhere inside their array data, as after a removal at the front); a block is freed when
// its last string goes, and a string that is changed gets a copy of its own as any shared string
// does. Each text ends in a 0, as a QString's data must.
class TextStore {
public:
    QString text(const char *p, int size) {
        // UTF-8 never decodes to more UTF-16 units than it has bytes.
        const qsizetype room = qsizetype(size) + 1;
        if (room > kBlock / 8)
            return QString::fromUtf8(p, size);
        if (!block_.d_ptr() || room > kBlock - used_) {
            block_ = QStringPrivate(QTypedArrayData<char16_t>::allocate(kBlock));
            used_ = 0;
        }
        char16_t *start = block_.data() + used_;
        qsizetype length = 0;
        // Codes, dates and numbers are plain ASCII, which decodes unit for unit; widening them
        // here costs less than the decoder's call for such short texts.
        while (length < size && static_cast<unsigned char>(p[length]) < 0x80) {
            start[length] = char16_t(p[length]);
            ++length;
        }
        if (length < size) {
            QChar *end = decoder_.appendToBuffer(reinterpret_cast<QChar *>(start),
                                                 QByteArrayView(p, size));
            length = reinterpret_cast<char16_t *>(end) - start;
        }
        start[length] = 0;
        used_ += length + 1;
        block_.d_ptr()->ref();
        return QString(QStringPrivate(block_.d_ptr(), start, length));
    }

private:
    static constexpr qsizetype kBlock = 16384; // UTF-16 units
    // Stateless: every text decodes alone, a broken sequence at its end included, as fromUtf8.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
    QStringPrivate block_; // the block being filled; its own reference
    qsizetype used_ = 0;
};

// The text of the cell read last in a column: a sorted result repeats codes, names and dates
// row after row, and an equal text shares the string already made instead of decoding it again.
// (A look-up among all texts of the column was tried, and a small table of the texts seen
// lately: on real results their cache misses cost more than the strings they saved.)
class TextReuse {
public:
    const QString &text(const char *p, int size, TextStore &store) {
        const std::string_view bytes(p, size_t(size));
        if (!valid_ || bytes != lastBytes_) {
            lastBytes_.assign(bytes);
            last_ = store.text(p, size);
            valid_ = true;
        }
        return last_;
    }

private:
    std::string lastBytes_;
    QString last_;
    bool valid_ = false;
};

} // namespace db
