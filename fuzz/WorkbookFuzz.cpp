// libFuzzer target of one workbook reader: DEPOT_FUZZ_XLSX picks the .xlsx reader, otherwise the
// .xls one. Every input is written to a file (both readers open paths), then every sheet is read;
// an input the reader refuses must end in ExcelError, never in a crash, a leak or a hang.
#include "platform/excel/Workbook.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QString &inputPath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    {
        QFile f(inputPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    try {
#ifdef DEPOT_FUZZ_XLSX
        auto book = excel::detail::openXlsx(inputPath());
#else
        auto book = excel::detail::openXls(inputPath());
#endif
        const int sheets = int(book->sheetNames().size());
        for (int i = 0; i < sheets; ++i) {
            const excel::Sheet sheet = book->sheet(i);
            (void)sheet.header();
        }
    } catch (const excel::ExcelError &) {
    }
    return 0;
}
