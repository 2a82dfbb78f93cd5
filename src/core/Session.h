#pragma once

#include <QString>

#include <array>

namespace ui {
class IniFile;
}

// Costing method (F_iMode of SysInfo).
enum TCostMode { cmFixedPrice = 0, cmMovingAverage = 1, cmAverageCost = 2 };
// Which earlier price a new line proposes.
enum TPriceRecallMode { pmDefaultPrice = 1, pmLastPrice = 2, pmLastPartnerPrice = 3 };
// When closing the program offers a backup (ibak of config.ini).
enum TAutoBackupMode { abNone = 0, abOnEveryClose = 1, abOnMondays = 2, abOnFirstOfMonth = 3 };

// Dates that stand for a missing date.
inline const QString DateFloor = QStringLiteral("1900-08-14");
inline const QString DateCeiling = QStringLiteral("3000-08-14");
inline const QString SeparatorDate = QStringLiteral("3001-08-14");
inline const QString DisplayDateFloor = QStringLiteral("1901-08-14");
inline const QString DisplayDateCeiling = QStringLiteral("2999-08-14");

// The system's name, the one place every window, question and the taskbar take it from.
inline const QString ProductTitle = QStringLiteral("Kestrow进销存Tallyq管理软件");
inline const QString ProductVersion = QStringLiteral("V1.0");
// The main window's caption: the name and the version.
inline const QString ProductCaption = ProductTitle + QStringLiteral(" ") + ProductVersion;

// The process-wide values every window reads. Written only by the data module's creation, the
// login, the main window's first show, the options dialog and the backup window.
struct Session {
    ui::IniFile *ConfigIni = nullptr;
    QString ProgramFolder; // with a trailing "/"

    // operator part (login)
    QString CurOperatorCode;
    QString CurOperName;
    QString CurRoleCode;
    bool CanNew = false, CanEdit = false, CanDelete = false, CanCheck = false, CanSet = false;
    bool CanEditEmployees = false, CanEditGoods = false, CanEditPartners = false;
    bool CanSeePrices = false;
    int OwnDepotsOnly = 0;
    QString OperDepotList; // 'A','B'
    QString DepotNameFilter, DepotFilter, MasterDepotFilter, NotDepotFilter;
    QString PriceHiddenSuffix;
    QString CompanyName, CompanyPhone, CompanyMobile;
    std::array<QString, 13> CustomFieldCaptions{}; // slots 1..12 used, 0 unused
    std::array<bool, 13> CustomFieldVisible{};

    // database options (main window show, options dialog)
    int QtyDecimals = 2, PriceDecimals = 2, AmountDecimals = 2;
    int CostMode = cmMovingAverage;
    bool AllowNegativeStock = false;
    bool AutoGoodsCode = false;
    bool ShowLastPrice = false, ShowLastClientPrice = false;
    int PriceRecallMode = pmDefaultPrice;
    QString QtyFormat = QStringLiteral("0.##");
    QString PriceFormat = QStringLiteral(",0.00");
    QString AmountFormat = QStringLiteral(",0.00");

    // workstation settings (config.ini)
    int AutoBackupMode = abNone;
    int PageRows = 5;
    bool BarcodeInput = false;
    bool AutoRefreshStock = false;

    bool isSuperUser() const { return CurOperatorCode == QLatin1String("000"); }
};

Session &session();

// Fills the three display formats from the decimals.
void BuildDisplayFormats();
// The recall mode the two price options give.
int DerivePriceRecallMode(bool showLastPrice, bool showLastClientPrice);
// Picture kind by extension: .bmp 1, .jpg/.jpeg 2, .gif 3, else 0.
int ImageKind(const QString &fileName);
