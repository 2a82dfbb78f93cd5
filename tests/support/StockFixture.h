#pragma once

#include "platform/db/Statement.h"

#include <QString>

// Stock put into a depot by a purchase receipt of another day, at a unit price.
inline void receiveStock(const QString &goods, double qty, const QString &depot, double price = 1) {
    static int n = 0;
    const QString code = QString("CGD19990101%1").arg(++n, 3, 10, QChar('0'));
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date,F_MakeDate) "
             "values(:C,1,1,:D,'1999-01-01','1999-01-01')",
             {{"C", code}, {"D", depot}});
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_Price,F_TotalPrice,F_CBprice) "
             "values(:C,:G,:Q,:P,:T,:T)",
             {{"C", code}, {"G", goods}, {"Q", qty}, {"P", price}, {"T", qty * price}});
}

// Stock taken out of a depot by an other issue of another day.
inline void issueStock(const QString &goods, double qty, const QString &depot) {
    static int n = 0;
    const QString code = QString("JCD19990101%1").arg(++n, 3, 10, QChar('0'));
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date,F_MakeDate) "
             "values(:C,-5,-1,:D,'1999-01-01','1999-01-01')",
             {{"C", code}, {"D", depot}});
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_Price,F_TotalPrice,F_CBprice) "
             "values(:C,:G,:Q,0,0,0)",
             {{"C", code}, {"G", goods}, {"Q", qty}});
}
