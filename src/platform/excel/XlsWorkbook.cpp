#include "platform/excel/Workbook.h"

#include <freexl.h>

#include <QFile>

namespace excel::detail {
namespace {

class XlsWorkbook final : public Workbook {
 public:
  explicit XlsWorkbook(const QString &path) {
    if (freexl_open(QFile::encodeName(path).constData(), &handle_) != FREEXL_OK) {
      handle_ = nullptr;  // FreeXL has released what it allocated
      throw ExcelError("cannot read the .xls workbook " + path.toStdString());
    }
    unsigned count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
    for (unsigned i = 0; i < count; ++i) {
      const char *name = nullptr;
      if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) != FREEXL_OK) {
        break;
      }
      names_ << QString::fromUtf8(name ? name : "");
    }
  }
  ~XlsWorkbook() override { close(); }

  QStringList sheetNames() const override { return names_; }

  Sheet sheet(int index) const override {
    if (index < 0 || index >= names_.size() ||
        freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK) {
      throw ExcelError("no such sheet in the .xls workbook");
    }
    unsigned rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(handle_, &rowCount, &columnCount) != FREEXL_OK) {
      throw ExcelError("cannot read the sheet's size");
    }
    Sheet sheet{names_.at(index), {}};
    // Leading blank rows belong to the sheet; trailing ones do not (the last row used ends it).
    qsizetype lastUsed = -1;
    for (unsigned r = 0; r < rowCount; ++r) {
      Row row;
      for (unsigned short c = 0; c < columnCount; ++c) row << cellAt(r, c);
      while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
      if (!row.isEmpty()) lastUsed = sheet.rows.size();
      sheet.rows << row;
    }
    sheet.rows.resize(lastUsed + 1);
    return sheet;
  }

 private:
  Cell cellAt(unsigned r, unsigned short c) const {
    FreeXL_CellValue value{};
    Cell cell;
    if (freexl_get_cell_value(handle_, r, c, &value) != FREEXL_OK) return cell;
    switch (value.type) {
      case FREEXL_CELL_INT:
        cell.kind = Cell::Kind::Number;
        cell.number = value.value.int_value;
        cell.text = QString::number(value.value.int_value);
        break;
      case FREEXL_CELL_DOUBLE:
        cell.kind = Cell::Kind::Number;
        cell.number = value.value.double_value;
        cell.text = QString::number(value.value.double_value, 'g', 15);
        break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        cell.text = QString::fromUtf8(value.value.text_value ? value.value.text_value : "");
        if (!cell.text.isEmpty()) cell.kind = Cell::Kind::Text;
        break;
      default:
        break;
    }
    return cell;
  }

  void close() {
    if (handle_) freexl_close(handle_);
    handle_ = nullptr;
  }

  const void *handle_ = nullptr;
  QStringList names_;
};

}  // namespace

std::unique_ptr<Workbook> openXls(const QString &path) {
  return std::make_unique<XlsWorkbook>(path);
}

}  // namespace excel::detail
