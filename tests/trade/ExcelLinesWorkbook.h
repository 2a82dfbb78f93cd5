/*
 * Helpers for tests that import document lines from Excel: one writes the workbook, the other
 * queues the answer that takes the import wizard through it. The queued answer runs when the
 * dialog opens, so it has to be set before the click that opens the wizard.
 */
#pragma once

#include "basedata/FrmExcelImport.h"
#include "platform/db/Statement.h"
#include "platform/ui/ScriptedServices.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <map>
#include <vector>

// An .xlsx at path under every header the stored line mapping names, one row per map of header
// to cell (a number when it reads as one).
inline QString writeLineWorkbook(const QString &path,
                                 const std::vector<std::map<QString, QString>> &rows) {
    QStringList headers;
    db::Statement s("select F_field from cfg_import where F_tablename = 'depotD' and F_iFlag = 1");
    while (s.next())
        headers << s.value(0).toString();
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "明细");
    for (int c = 0; c < headers.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c].toUtf8().constData(), nullptr);
    for (size_t r = 0; r < rows.size(); ++r)
        for (const auto &[header, cell] : rows[r]) {
            // Each key of a row must be one of the stored headers, since indexOf gives -1 for an
            // unknown one and that is no column.
            const auto c = lxw_col_t(headers.indexOf(header));
            bool number = false;
            // "0.9" becomes a number cell and "G001" a text cell; a code made only of digits would
            // become a number too.
            const double value = cell.toDouble(&number);
            if (number)
                worksheet_write_number(sheet, lxw_row_t(r + 1), c, value, nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r + 1), c, cell.toUtf8().constData(),
                                       nullptr);
        }
    // Closing is what writes the file, so it must come before the path is used.
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return path;
}

// Queues the wizard's answer: the workbook at path, through every page to 完成.
inline void importThroughWizard(ui::ScriptedServices &prompts, const QString &path,
                                TImportKind expectedKind) {
    prompts.answerDialog([&prompts, path, expectedKind](QDialog *dialog) -> int {
        // The cast is unchecked: the next dialog to open must be the import wizard.
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        EXPECT_EQ(f.ImportKind, expectedKind);
        EXPECT_TRUE(f.edtSamplePath->text().endsWith("samples/sample10.xls"));
        f.edtXlsFileName->setText(path);
        for (int i = 0; i < 4; ++i)
            f.Button4->click();
        EXPECT_TRUE(prompts.lastMessage().startsWith("导入非常成功，"))
            << prompts.lastMessage().toStdString();
        return f.result();
    });
}
