#include "platform/db/TextArena.h"

namespace db {

char16_t *TextArena::room(qsizetype size) {
    if (current_ < 0 || size + 1 > kBlock - used_) {
        blocks_.emplace_back(QTypedArrayData<char16_t>::allocate(kBlock));
        current_ = int(blocks_.size()) - 1;
        used_ = 0;
    }
    return blocks_[size_t(current_)].data() + used_;
}

TextArena::Handle TextArena::place(char16_t *start, qsizetype length) {
    start[length] = 0;
    const qsizetype offset = used_;
    used_ += length + 1;
    return Handle(current_) << kBlockShift | Handle(offset) << kOffsetShift | Handle(length);
}

TextArena::Handle TextArena::own(QString &&whole) {
    const qsizetype length = whole.size();
    blocks_.push_back(std::move(whole.data_ptr()));
    const Handle block = Handle(blocks_.size() - 1) << kBlockShift;
    return block | (length >= qsizetype(kLengthMask) ? kLengthMask : Handle(length));
}

TextArena::Handle TextArena::add(const char *p, int size) {
    if (size <= 0)
        return Empty;
    // UTF-8 never decodes to more UTF-16 units than it has bytes; a long text gets a block of its
    // own rather than leaving most of a shared one empty.
    if (size > kBlock / 8)
        return own(QString::fromUtf8(p, size));
    char16_t *start = room(size);
    qsizetype length = 0;
    // Codes, dates and numbers are plain ASCII, which decodes unit for unit; widening them here
    // costs less than the decoder's call for such short texts.
    while (length < size && static_cast<unsigned char>(p[length]) < 0x80) {
        start[length] = char16_t(p[length]);
        ++length;
    }
    if (length < size) {
        QChar *end =
            decoder_.appendToBuffer(reinterpret_cast<QChar *>(start), QByteArrayView(p, size));
        length = reinterpret_cast<char16_t *>(end) - start;
    }
    return place(start, length);
}

TextArena::Handle TextArena::add(QStringView text) {
    const qsizetype size = text.size();
    if (size == 0)
        return Empty;
    if (size > kBlock / 8)
        return own(text.toString());
    char16_t *start = room(size);
    std::copy(text.utf16(), text.utf16() + size, start);
    return place(start, size);
}

std::size_t TextArena::memoryUse() const {
    std::size_t units = 0;
    for (size_t b = 0; b < blocks_.size(); ++b)
        units += std::size_t(int(b) == current_ || blocks_[b].size == 0 ? kBlock : blocks_[b].size);
    return units * sizeof(char16_t);
}

QStringView TextArena::view(Handle h) const {
    if (h == Empty)
        return QStringView(u"");
    const QStringPrivate &b = blocks_[size_t(h >> kBlockShift)];
    const qsizetype offset = qsizetype(h >> kOffsetShift & (kBlock - 1));
    const qsizetype length = (h & kLengthMask) == kLengthMask ? b.size : qsizetype(h & kLengthMask);
    return QStringView(b.data() + offset, length);
}

QString TextArena::text(Handle h) const {
    if (h == Empty)
        return QStringLiteral("");
    QStringPrivate &b = const_cast<QStringPrivate &>(blocks_[size_t(h >> kBlockShift)]);
    const QStringView v = view(h);
    b.d_ptr()->ref();
    return QString(QStringPrivate(b.d_ptr(), const_cast<char16_t *>(v.utf16()), v.size()));
}

} // namespace db
