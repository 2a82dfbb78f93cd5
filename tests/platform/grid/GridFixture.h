/*
 * Gives each test a fresh grid bound to an in-memory data set. SetUp creates the data set, binds
 * the grid to it and then installs six columns; addLine and addThree append records afterwards, so
 * the grid meets them as changes to a data set it already shows.
 */
#pragma once

#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <gtest/gtest.h>

#include <memory>

// A grid over an in-memory list of goods lines with designed columns: code, name (Chinese),
// quantity, price, amount with a summing footer, a Boolean flag.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ds = std::make_unique<db::DataSet>();
        ds->createInMemory({{"F_Code", db::FieldType::Text},
                            {"F_Name", db::FieldType::Text},
                            {"F_Amount", db::FieldType::Double},
                            {"F_Price", db::FieldType::Currency},
                            {"F_TotalPrice", db::FieldType::Currency},
                            {"F_Flag", db::FieldType::Boolean}});
        grid = std::make_unique<grid::DataGrid>();
        grid->resize(640, 300);
        grid->setDataSet(ds.get());
        std::vector<grid::GridColumn> cols;
        cols.emplace_back("F_Code", "编号", 70);
        cols.emplace_back("F_Name", "货品名称", 120);
        cols.emplace_back("F_Amount", "数量", 70);
        // back() is the column added just before, so each format has to be set before the next
        // column is added.
        cols.back().displayFormat = "0.##";
        cols.emplace_back("F_Price", "单价", 80);
        cols.back().displayFormat = ",0.00";
        cols.emplace_back("F_TotalPrice", "金额", 90);
        cols.back().displayFormat = ",0.00";
        cols.back().footerType = grid::FooterType::Sum;
        cols.emplace_back("F_Flag", "标记", 50);
        // A Text footer shows the fixed footerValue, whereas the Sum footer above is calculated
        // from the records.
        cols[0].footerType = grid::FooterType::Text;
        cols[0].footerValue = "合 计";
        grid->setColumns(cols);
    }

    void addLine(const QString &code, const QString &name, double qty, double price,
                 bool flag = false) {
        // The amount is calculated here, so a line cannot disagree with its quantity and price:
        // 1234.5 × 2 gives 2469.
        ds->appendRecord({{"F_Code", code},
                          {"F_Name", name},
                          {"F_Amount", qty},
                          {"F_Price", price},
                          {"F_TotalPrice", qty * price},
                          {"F_Flag", flag}});
    }

    // Three lines: 5 × 12.5, 1234.5 × 2, 0.25 × 4.
    void addThree() {
        addLine("G001", "螺丝钉", 5, 12.5);
        addLine("G002", "Bolt, large", 1234.5, 2, true);
        addLine("G003", "垫片\"A\"", 0.25, 4);
    }

    // Declared before the grid so that it is destroyed after it; the grid holds a plain pointer to
    // this data set.
    std::unique_ptr<db::DataSet> ds;
    std::unique_ptr<grid::DataGrid> grid;
};
