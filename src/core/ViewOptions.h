#pragma once

// How a grid's quantity, price and amount columns take the session's formats, chosen by their
// field names.
enum class TColumnFormat {
    None = 0,
    DocumentLines = 1,   // rate and amount as quantities, price as a price, the money as money
    Amounts = 2,         // the total price as money
    StockFigures = 3,    // opening, in, out and closing as quantities, their prices as money
    OrderQuantities = 4, // rate and the outstanding and returned quantities; their "2" as money
    MoneyFigures = 5,    // opening, in, out and closing as money
    PricesAsMoney = 6,   // every price as money, a rate as a quantity
    SummedFigures = 7,   // prices as money and amounts as quantities, both summed in the footer
};

// The variables the designer of a list template declares.
enum class TListVariables { CompanyAndDate = 0, WithMemoCaption = 1 };

// What an operator without the price right loses of a grid: the price columns, also those of a
// second figure (their names end in 2), removed or kept hidden.
enum class TPriceHiding {
    None = 0,
    PriceColumns = 1,
    PriceAndSecondColumns = 2,
    Hidden = 3,
};
