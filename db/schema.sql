-- The shipped database: every permanent table, its indexes and the one view.
--
-- Declared types tell the data layer how to read a column: CURRENCY (money, fixed point),
-- DATE (text 'yyyy-mm-dd'), BOOLEAN (0/1), INTEGER, REAL, anything else text. Text columns
-- compare without regard to case, as the statements spell values variously.
-- Every table carries F_ID, the key the data sets locate, update and delete rows by.
-- A column with a default is never NULL: a NULL written into it (the data sets write every field
-- of a new row, set or not) becomes the column's default, so that sums, sign products and
-- "= 0" / "<> 1" filters never lose a row to NULL.
-- The work tables (temp...) are not here: each connection creates its own (temp_tables.sql).

-- Goods and stock master --------------------------------------------------------------------

CREATE TABLE t_goods (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Name TEXT COLLATE NOCASE,
    F_Type TEXT COLLATE NOCASE,
    F_Spec TEXT COLLATE NOCASE,
    F_Unit TEXT COLLATE NOCASE,
    F_Barcode TEXT COLLATE NOCASE,
    F_EnterPrice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SalePrice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_BegAmount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_DeptUp REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_DeptDown REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Depot TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_Flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Address TEXT COLLATE NOCASE,
    F_ZF1 TEXT COLLATE NOCASE, F_ZF2 TEXT COLLATE NOCASE, F_ZF3 TEXT COLLATE NOCASE,
    F_ZF4 TEXT COLLATE NOCASE, F_ZF5 TEXT COLLATE NOCASE,
    F_SZ1 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ2 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ3 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_RQ1 DATE TEXT, F_RQ2 DATE TEXT, F_RQ3 DATE TEXT
);
-- The goods code is the key documents refer to goods by; a row without a code (an import row
-- awaiting its clean-up) is not a duplicate.
CREATE UNIQUE INDEX ux_t_goods_code ON t_goods(F_Code) WHERE F_Code IS NOT NULL AND F_Code <> '';
CREATE INDEX ix_t_goods_name ON t_goods(F_Name);
CREATE INDEX ix_t_goods_barcode ON t_goods(F_Barcode);
CREATE INDEX ix_t_goods_type ON t_goods(F_Type);

CREATE TABLE t_begDept (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Depot TEXT COLLATE NOCASE,
    F_GoodCode TEXT COLLATE NOCASE,
    F_Amount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Price REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_totalPrice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
CREATE INDEX ix_t_begDept_good ON t_begDept(F_GoodCode, F_Depot, F_Amount, F_totalPrice);
CREATE INDEX ix_t_begDept_depot ON t_begDept(F_Depot);

CREATE TABLE t_treecode (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_code TEXT COLLATE NOCASE,
    F_name TEXT COLLATE NOCASE,
    F_likecode TEXT COLLATE NOCASE,
    F_flag TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_t_treecode_code ON t_treecode(F_flag, F_code);
CREATE INDEX ix_t_treecode_likecode ON t_treecode(F_likecode);

CREATE TABLE t_GD (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_MBcode TEXT COLLATE NOCASE,
    F_code TEXT COLLATE NOCASE,
    F_name TEXT COLLATE NOCASE,
    F_type TEXT COLLATE NOCASE,
    F_spec TEXT COLLATE NOCASE,
    F_Address TEXT COLLATE NOCASE,
    F_unit TEXT COLLATE NOCASE,
    F_barCode TEXT COLLATE NOCASE,
    F_TMcode TEXT COLLATE NOCASE,
    F_enterPrice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_salePrice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_depot TEXT COLLATE NOCASE,
    F_mem TEXT COLLATE NOCASE,
    F_flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_amount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_price REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_totalPrice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_ZF1 TEXT COLLATE NOCASE, F_ZF2 TEXT COLLATE NOCASE, F_ZF3 TEXT COLLATE NOCASE,
    F_ZF4 TEXT COLLATE NOCASE, F_ZF5 TEXT COLLATE NOCASE,
    F_SZ1 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ2 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ3 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_RQ1 DATE TEXT, F_RQ2 DATE TEXT, F_RQ3 DATE TEXT
);
CREATE UNIQUE INDEX ux_t_GD_mbcode ON t_GD(F_MBcode);
CREATE INDEX ix_t_GD_code ON t_GD(F_code);

CREATE TABLE t_GDdetail (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_MBcode TEXT COLLATE NOCASE,
    F_code TEXT COLLATE NOCASE,
    F_name TEXT COLLATE NOCASE,
    F_type TEXT COLLATE NOCASE,
    F_spec TEXT COLLATE NOCASE,
    F_address TEXT COLLATE NOCASE,
    F_unit TEXT COLLATE NOCASE,
    F_barCode TEXT COLLATE NOCASE,
    F_TMcode TEXT COLLATE NOCASE,
    F_mem TEXT COLLATE NOCASE,
    F_flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_amount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_price REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_totalprice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_ZF1 TEXT COLLATE NOCASE, F_ZF2 TEXT COLLATE NOCASE, F_ZF3 TEXT COLLATE NOCASE,
    F_ZF4 TEXT COLLATE NOCASE, F_ZF5 TEXT COLLATE NOCASE,
    F_SZ1 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ2 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ3 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_RQ1 DATE TEXT, F_RQ2 DATE TEXT, F_RQ3 DATE TEXT
);
CREATE INDEX ix_t_GDdetail_mbcode ON t_GDdetail(F_MBcode);
CREATE INDEX ix_t_GDdetail_code ON t_GDdetail(F_code);

-- Partners, employees, depots, accounts and option lists --------------------------------------

CREATE TABLE t_client (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Name TEXT COLLATE NOCASE,
    F_Type TEXT COLLATE NOCASE,
    F_LinkMan TEXT COLLATE NOCASE,
    F_Phone TEXT COLLATE NOCASE,
    F_handPhone TEXT COLLATE NOCASE,
    F_fax TEXT COLLATE NOCASE,
    F_Address TEXT COLLATE NOCASE,
    F_Postcode TEXT COLLATE NOCASE,
    F_BegPrice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_KPprice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Mem TEXT COLLATE NOCASE,
    F_useFlag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_bank TEXT COLLATE NOCASE,
    F_account TEXT COLLATE NOCASE,
    F_ratecode TEXT COLLATE NOCASE,
    F_homepage TEXT COLLATE NOCASE,
    F_Email TEXT COLLATE NOCASE,
    F_Enrol TEXT COLLATE NOCASE,
    F_empName TEXT COLLATE NOCASE,
    F_operFlag INTEGER
);
-- Suppliers and clients keep separate code series.
CREATE UNIQUE INDEX ux_t_client_code ON t_client(F_operFlag, F_Code)
    WHERE F_Code IS NOT NULL AND F_Code <> '';
CREATE INDEX ix_t_client_name ON t_client(F_Name);

CREATE TABLE t_employee (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Name TEXT COLLATE NOCASE,
    F_Sex TEXT COLLATE NOCASE,
    F_duty TEXT COLLATE NOCASE,
    F_dept TEXT COLLATE NOCASE,
    F_phone TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_Flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_imagePath TEXT COLLATE NOCASE,
    F_EmpImage BLOB
);
CREATE UNIQUE INDEX ux_t_employee_code ON t_employee(F_Code)
    WHERE F_Code IS NOT NULL AND F_Code <> '';
CREATE INDEX ix_t_employee_name ON t_employee(F_Name);

CREATE TABLE T_depot (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_code TEXT COLLATE NOCASE,
    F_name TEXT COLLATE NOCASE,
    F_empName TEXT COLLATE NOCASE,
    F_phone TEXT COLLATE NOCASE,
    F_address TEXT COLLATE NOCASE,
    F_memo1 TEXT COLLATE NOCASE,
    F_flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
CREATE UNIQUE INDEX ux_T_depot_code ON T_depot(F_code) WHERE F_code IS NOT NULL AND F_code <> '';
CREATE INDEX ix_T_depot_name ON T_depot(F_name);

CREATE TABLE t_Account (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Name TEXT COLLATE NOCASE,
    F_Account TEXT COLLATE NOCASE,
    F_Fzr TEXT COLLATE NOCASE,
    F_BegPrice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Mem TEXT COLLATE NOCASE,
    F_Flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
CREATE UNIQUE INDEX ux_t_Account_code ON t_Account(F_Code)
    WHERE F_Code IS NOT NULL AND F_Code <> '';
CREATE INDEX ix_t_Account_name ON t_Account(F_Name);

CREATE TABLE t_code (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_name TEXT COLLATE NOCASE,
    F_type TEXT COLLATE NOCASE
);
CREATE INDEX ix_t_code_type ON t_code(F_type, F_name);

-- System tables -------------------------------------------------------------------------------

CREATE TABLE SysInfo (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Name TEXT COLLATE NOCASE,
    F_Manager TEXT COLLATE NOCASE,
    F_Phone TEXT COLLATE NOCASE,
    F_HandPhone TEXT COLLATE NOCASE,
    F_Homepage TEXT COLLATE NOCASE,
    F_Email TEXT COLLATE NOCASE,
    F_Enroler TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_iAmount INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 2,
    F_iPrice INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 2,
    F_iTotal INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 2,
    F_iMode INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    F_b1 BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_b2 BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_b3 BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_b4 BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_BakPath TEXT COLLATE NOCASE
);

CREATE TABLE KeyValue (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Value TEXT COLLATE NOCASE,
    F_Flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0
);

CREATE TABLE OperList (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Name TEXT COLLATE NOCASE,
    F_PassWord TEXT,
    F_PartCode TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_Flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_new BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_edit BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_del BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_check BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_set BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_YGedit BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_HPedit BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_KHedit BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_price BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_CKflag INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_depot TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_OperList_code ON OperList(F_Code);

CREATE TABLE PartList (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Name TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_Flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
CREATE UNIQUE INDEX ux_PartList_code ON PartList(F_Code);
CREATE INDEX ix_PartList_name ON PartList(F_Name);

CREATE TABLE PartLimit (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_PartCode TEXT COLLATE NOCASE,
    F_LmtCode TEXT COLLATE NOCASE
);
CREATE INDEX ix_PartLimit_part ON PartLimit(F_PartCode, F_LmtCode);

CREATE TABLE Limits (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Name TEXT COLLATE NOCASE,
    F_Flag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1
);
-- The role editor maps a checked caption back to its code by name: both must be unique.
CREATE UNIQUE INDEX ux_Limits_code ON Limits(F_Code);
CREATE UNIQUE INDEX ux_Limits_name ON Limits(F_Name);

CREATE TABLE cfg_Grid (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_name TEXT COLLATE NOCASE,
    F_fieldname TEXT COLLATE NOCASE,
    F_Caption TEXT COLLATE NOCASE,
    F_Width INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 64,
    F_Visible BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    F_ReadOnly BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Order INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Alignment INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_DisplayFormat TEXT COLLATE NOCASE,
    F_FooterValue TEXT COLLATE NOCASE,
    F_FooterType INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0
);
-- A layout is updated by key and field, so a second row for the pair would never be saved.
CREATE UNIQUE INDEX ux_cfg_Grid_field ON cfg_Grid(F_name, F_fieldname);

CREATE TABLE cfg_import (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_tablename TEXT COLLATE NOCASE,
    F_iFlag INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    S_Field TEXT COLLATE NOCASE,
    F_FieldName TEXT COLLATE NOCASE,
    F_field TEXT COLLATE NOCASE
);
CREATE INDEX ix_cfg_import_table ON cfg_import(F_tablename, F_iFlag);

-- Stock documents ------------------------------------------------------------------------------

CREATE TABLE DepotM (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Flag INTEGER,
    F_OperFlag INTEGER,
    F_MakeDate DATE TEXT,
    F_Date DATE TEXT,
    F_Depot TEXT COLLATE NOCASE,
    F_Client TEXT COLLATE NOCASE,
    F_EmpName TEXT COLLATE NOCASE,
    F_OldCode TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_TotalPrice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Amount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Maker TEXT COLLATE NOCASE,
    F_Auditer TEXT COLLATE NOCASE,
    F_AudDate DATE TEXT,
    F_CheckFlag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_MBcode TEXT COLLATE NOCASE,
    F_JHdate DATE TEXT,
    F_OutDepot TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_DepotM_code ON DepotM(F_Code);
CREATE INDEX ix_DepotM_flag_date ON DepotM(F_Flag, F_Date);
CREATE INDEX ix_DepotM_flag_makedate ON DepotM(F_Flag, F_MakeDate);
CREATE INDEX ix_DepotM_makedate ON DepotM(F_MakeDate);
CREATE INDEX ix_DepotM_depot ON DepotM(F_Depot);
CREATE INDEX ix_DepotM_client ON DepotM(F_Client);

CREATE TABLE depotD (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_GoodCode TEXT COLLATE NOCASE,
    F_GoodName TEXT COLLATE NOCASE,
    F_Type TEXT COLLATE NOCASE,
    F_Spec TEXT COLLATE NOCASE,
    F_Address TEXT COLLATE NOCASE,
    F_Unit TEXT COLLATE NOCASE,
    F_Amount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Price CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Rate REAL NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    F_TotalPrice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_CBprice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_flag INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_JHcode TEXT COLLATE NOCASE,
    F_CurAmount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SJamount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_TMcode TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_OLDcode TEXT COLLATE NOCASE,
    F_ZF1 TEXT COLLATE NOCASE, F_ZF2 TEXT COLLATE NOCASE, F_ZF3 TEXT COLLATE NOCASE,
    F_ZF4 TEXT COLLATE NOCASE, F_ZF5 TEXT COLLATE NOCASE,
    F_SZ1 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ2 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ3 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_RQ1 DATE TEXT, F_RQ2 DATE TEXT, F_RQ3 DATE TEXT
);
CREATE INDEX ix_depotD_jhcode ON depotD(F_JHcode);

-- Orders ---------------------------------------------------------------------------------------

CREATE TABLE ddDepotM (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Flag INTEGER,
    F_OperFlag INTEGER,
    F_MakeDate DATE TEXT,
    F_Date DATE TEXT,
    F_Depot TEXT COLLATE NOCASE,
    F_Client TEXT COLLATE NOCASE,
    F_EmpName TEXT COLLATE NOCASE,
    F_OldCode TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_TotalPrice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Amount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Maker TEXT COLLATE NOCASE,
    F_Auditer TEXT COLLATE NOCASE,
    F_AudDate TEXT COLLATE NOCASE,
    F_CheckFlag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_JHdate DATE TEXT,
    F_OutDepot TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_ddDepotM_code ON ddDepotM(F_Code);
CREATE INDEX ix_ddDepotM_flag_date ON ddDepotM(F_Flag, F_Date);
CREATE INDEX ix_ddDepotM_flag_makedate ON ddDepotM(F_Flag, F_MakeDate);
CREATE INDEX ix_ddDepotM_makedate ON ddDepotM(F_MakeDate);
CREATE INDEX ix_ddDepotM_depot ON ddDepotM(F_Depot);
CREATE INDEX ix_ddDepotM_client ON ddDepotM(F_Client);

CREATE TABLE ddDepotD (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_GoodCode TEXT COLLATE NOCASE,
    F_GoodName TEXT COLLATE NOCASE,
    F_Type TEXT COLLATE NOCASE,
    F_Spec TEXT COLLATE NOCASE,
    F_Address TEXT COLLATE NOCASE,
    F_Unit TEXT COLLATE NOCASE,
    F_Amount REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Price CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Rate REAL NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    F_TotalPrice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_CBprice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_JHcode TEXT COLLATE NOCASE,
    F_TMcode TEXT COLLATE NOCASE,
    F_Mem TEXT COLLATE NOCASE,
    F_ZF1 TEXT COLLATE NOCASE, F_ZF2 TEXT COLLATE NOCASE, F_ZF3 TEXT COLLATE NOCASE,
    F_ZF4 TEXT COLLATE NOCASE, F_ZF5 TEXT COLLATE NOCASE,
    F_SZ1 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ2 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SZ3 REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_RQ1 DATE TEXT, F_RQ2 DATE TEXT, F_RQ3 DATE TEXT
);
CREATE INDEX ix_ddDepotD_code ON ddDepotD(F_Code);
CREATE INDEX ix_ddDepotD_good ON ddDepotD(F_GoodCode, F_Code);
CREATE INDEX ix_ddDepotD_jhcode ON ddDepotD(F_JHcode);

-- Invoices -------------------------------------------------------------------------------------

CREATE TABLE KPdepotM (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_code TEXT COLLATE NOCASE,
    F_flag INTEGER,
    F_MakeDate DATE TEXT,
    F_date DATE TEXT,
    F_cltCode TEXT COLLATE NOCASE,
    F_cltName TEXT COLLATE NOCASE,
    F_KPtype TEXT COLLATE NOCASE,
    F_KPcode TEXT COLLATE NOCASE,
    F_KPname TEXT COLLATE NOCASE,
    F_totalprice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_KPprice REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_CGDcode TEXT COLLATE NOCASE,
    F_CGDmem TEXT COLLATE NOCASE,
    F_memo1 TEXT COLLATE NOCASE,
    F_KPemp TEXT COLLATE NOCASE,
    F_checkFlag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Auditer TEXT COLLATE NOCASE,
    F_maker TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_KPdepotM_code ON KPdepotM(F_code);
CREATE INDEX ix_KPdepotM_flag_date ON KPdepotM(F_flag, F_date);
CREATE INDEX ix_KPdepotM_flag_makedate ON KPdepotM(F_flag, F_MakeDate);
CREATE INDEX ix_KPdepotM_makedate ON KPdepotM(F_MakeDate);
CREATE INDEX ix_KPdepotM_client ON KPdepotM(F_cltName);

CREATE TABLE KPdepotD (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_code TEXT COLLATE NOCASE,
    F_CGDcode TEXT COLLATE NOCASE,
    F_totalprice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_mem TEXT COLLATE NOCASE
);
CREATE INDEX ix_KPdepotD_code ON KPdepotD(F_code);
CREATE INDEX ix_KPdepotD_cgdcode ON KPdepotD(F_CGDcode, F_totalprice);

-- Payments, receipts and money movements -----------------------------------------------------

CREATE TABLE cashPayM (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_Flag INTEGER,
    F_OperFlag INTEGER,
    F_MakeDate DATE TEXT,
    F_Date DATE TEXT,
    F_Client TEXT COLLATE NOCASE,
    F_Account TEXT COLLATE NOCASE,
    F_OutAccount TEXT COLLATE NOCASE,
    F_PayMode TEXT COLLATE NOCASE,
    F_PayType TEXT COLLATE NOCASE,
    F_ItemName TEXT COLLATE NOCASE,
    F_TotalPrice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_SKprice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_EmpName TEXT COLLATE NOCASE,
    F_OldCode TEXT COLLATE NOCASE,
    F_CGDcode TEXT COLLATE NOCASE,
    F_CGDmem TEXT COLLATE NOCASE,
    F_Maker TEXT COLLATE NOCASE,
    F_Auditer TEXT COLLATE NOCASE,
    F_CheckFlag BOOLEAN INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Mem TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_cashPayM_code ON cashPayM(F_Code);
CREATE INDEX ix_cashPayM_flag_date ON cashPayM(F_Flag, F_Date);
CREATE INDEX ix_cashPayM_flag_makedate ON cashPayM(F_Flag, F_MakeDate);
CREATE INDEX ix_cashPayM_makedate ON cashPayM(F_MakeDate);
CREATE INDEX ix_cashPayM_client ON cashPayM(F_Client);
CREATE INDEX ix_cashPayM_account ON cashPayM(F_Account);

CREATE TABLE cashPayD (
    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    F_Code TEXT COLLATE NOCASE,
    F_CGDCode TEXT COLLATE NOCASE,
    F_TotalPrice CURRENCY REAL NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    F_Mem TEXT COLLATE NOCASE
);
CREATE INDEX ix_cashPayD_code ON cashPayD(F_Code);
CREATE INDEX ix_cashPayD_cgdcode ON cashPayD(F_CGDCode, F_TotalPrice);

-- @opened-files-gain ------------------------------------------------------------------------------
-- Everything from here to the end is also run on a file made before it existed, when the program
-- opens that file (core/StockMoves): each statement must leave a file that already has its object
-- as it is.

-- Codes looked up by equality need a plain index: the partial unique ones above cannot serve
-- "F_Code = ?".
CREATE INDEX IF NOT EXISTS ix_t_goods_code ON t_goods(F_Code);
CREATE INDEX IF NOT EXISTS ix_t_client_code ON t_client(F_Code);
CREATE INDEX IF NOT EXISTS ix_t_employee_code ON t_employee(F_Code);
CREATE INDEX IF NOT EXISTS ix_T_depot_code ON T_depot(F_code);
CREATE INDEX IF NOT EXISTS ix_t_Account_code ON t_Account(F_Code);

-- Money documents: an account's movements are summed from the index alone, and the cash journal
-- reads the documents in date and number order without sorting them.
CREATE INDEX IF NOT EXISTS ix_cashPayM_account_money
    ON cashPayM(F_Account, F_Flag, F_MakeDate, F_TotalPrice, F_SKprice);
CREATE INDEX IF NOT EXISTS ix_cashPayM_makedate_code ON cashPayM(F_MakeDate, F_Code);
-- What transfers moved out of an account is summed from this index alone; it replaces the plain
-- index of the paying account that files made before it still have.
DROP INDEX IF EXISTS ix_cashPayM_outaccount;
CREATE INDEX IF NOT EXISTS ix_cashPayM_outaccount_money
    ON cashPayM(F_OutAccount, F_Flag, F_MakeDate, F_TotalPrice);

-- The payment, receipt and invoice summaries group one kind's headers by partner from these
-- indexes alone, in their order, without reading or sorting the rows. The uninvoiced balances
-- sum a side's invoices per partner before and within the period from the second alone; it
-- replaces a narrower index that files made before it still have.
CREATE INDEX IF NOT EXISTS ix_cashPayM_flag_client_money
    ON cashPayM(F_Flag, F_Client, F_SKprice, F_TotalPrice);
DROP INDEX IF EXISTS ix_KPdepotM_flag_client_money;
CREATE INDEX IF NOT EXISTS ix_KPdepotM_flag_client_dated
    ON KPdepotM(F_flag, F_cltName, F_MakeDate, F_KPprice, F_totalprice);

-- The payment and invoice details join every header to its lines in line order: these indexes
-- hold what the details show of a line, so the lines' rows are not read.
CREATE INDEX IF NOT EXISTS ix_cashPayD_code_line
    ON cashPayD(F_Code, F_ID, F_CGDCode, F_TotalPrice, F_Mem);
CREATE INDEX IF NOT EXISTS ix_KPdepotD_code_line
    ON KPdepotD(F_code, F_ID, F_CGDcode, F_totalprice, F_mem);

-- The receivable and payable summaries sum each kind's money documents per partner from this
-- index alone, in partner order; a partner's ledger or statement, or a ledger of the whole
-- history, reads its settlements from it.
CREATE INDEX IF NOT EXISTS ix_cashPayM_flag_client_dated
    ON cashPayM(F_Flag, F_Client, F_MakeDate, F_SKprice, F_OperFlag, F_Code);

-- A document's lines by number, with what the summaries, details, profit figures, order execution
-- and processing completion read of a line: a document's lines are one range, read from the index
-- alone. It takes the place of three narrower ones (money; goods texts, price, quantity and money;
-- source number) and of the plain index of numbers, which files made before it still have: one
-- entry per line instead of four, since every entry is one more to write at each save and to
-- keep in the file.
DROP INDEX IF EXISTS ix_depotD_code_money;
DROP INDEX IF EXISTS ix_depotD_code_goods;
DROP INDEX IF EXISTS ix_depotD_code_source;
DROP INDEX IF EXISTS ix_depotD_code;
CREATE INDEX IF NOT EXISTS ix_depotD_code_lines ON depotD(F_Code, F_GoodCode, F_GoodName, F_Type,
    F_Spec, F_Address, F_Unit, F_Price, F_Amount, F_TotalPrice, F_CBprice, F_JHcode);

-- A goods' lines, with the texts they copy from it: a goods' first and last line texts say
-- whether any line carries other texts than the goods master, and a search for a goods name
-- reads names and numbers from it alone. It takes the place of the former goods index (which
-- held the quantities and money the stock sums now read from the movements), the texts index and
-- the names index that files made before it still have: lines enter one goods-ordered index
-- instead of three, each of whose entries lands on a page of its own at every save.
DROP INDEX IF EXISTS ix_depotD_good;
DROP INDEX IF EXISTS ix_depotD_texts;
DROP INDEX IF EXISTS ix_depotD_goodname;
CREATE INDEX IF NOT EXISTS ix_depotD_goods ON depotD(F_GoodCode, F_GoodName, F_Type, F_Spec,
    F_Unit, F_Code);

-- The purchase and sales summaries per partner or salesman sum each kind's documents in partner
-- (salesman) order from these indexes, joined to the lines' money index: neither the headers'
-- rows are read nor the lines sorted. The receivable and payable summaries sum each kind's money
-- per partner from the first alone, and a partner's ledger or statement, or a ledger of the
-- whole history, reads its documents from it. It replaces a narrower index that files made
-- before it still have.
DROP INDEX IF EXISTS ix_DepotM_flag_client_code;
CREATE INDEX IF NOT EXISTS ix_DepotM_flag_client_money
    ON DepotM(F_Flag, F_Client, F_MakeDate, F_Code, F_OperFlag, F_TotalPrice);
CREATE INDEX IF NOT EXISTS ix_DepotM_flag_emp_code
    ON DepotM(F_Flag, F_EmpName, F_MakeDate, F_Code, F_OperFlag);

-- The order line listings read one kind's orders in number order, so that their lines need no
-- sort.
CREATE INDEX IF NOT EXISTS ix_ddDepotM_flag_code ON ddDepotM(F_Flag, F_Code);


-- The inventory and trade details list their lines in number order: the headers of one kind in
-- that order, so that the lines need no sort; details of several kinds, or of kinds that hold
-- much of the documents, read every header in number order and learn its kind from the index
-- alone. The first also holds what the inventory summaries and details show or group of a
-- header, so that they read no header's row; it replaces a narrower index that files made
-- before it still have.
DROP INDEX IF EXISTS ix_DepotM_flag_code;
CREATE INDEX IF NOT EXISTS ix_DepotM_flag_code_header ON DepotM(F_Flag, F_Code, F_OperFlag,
    F_MakeDate, F_Client, F_OldCode, F_EmpName, F_Depot);
-- Every header by number with its kind and date, read from the index alone: the details of several
-- kinds learn each header's kind from it, the cost-anomaly list each line's date. It takes the
-- place of two narrower ones that files made before it still have.
DROP INDEX IF EXISTS ix_DepotM_code_flag;
DROP INDEX IF EXISTS ix_DepotM_code_makedate;
CREATE INDEX IF NOT EXISTS ix_DepotM_code_kind_date ON DepotM(F_Code, F_Flag, F_MakeDate);


-- The cost-anomaly list: purchase lines whose cost differs from their amount in whole units
-- (halves to even), sales lines whose cost is above their amount in whole units, and either
-- with a negative cost. Only such lines have an entry, so a save adds one only for a line that
-- the list would show; the entry holds every column of the line, in number order, so the list
-- reads neither the other lines nor the table. The expression is the one the list's query holds
-- (TfrmDepotYiChangCL): SQLite takes the index only for the same text, so both change together,
-- under a new name. A column added to depotD belongs here too.
CREATE INDEX IF NOT EXISTS ix_depotD_cost_anomaly ON depotD(F_Code, F_GoodCode, F_GoodName, F_Type,
    F_Spec, F_Address, F_Unit, F_Amount, F_Price, F_Rate, F_TotalPrice, F_CBprice, F_flag,
    F_JHcode, F_CurAmount, F_SJamount, F_TMcode, F_Mem, F_OLDcode, F_ZF1, F_ZF2, F_ZF3, F_ZF4,
    F_ZF5, F_SZ1, F_SZ2, F_SZ3, F_RQ1, F_RQ2, F_RQ3) WHERE
    ((F_code >= 'CGD' and F_code < 'CGE' or F_code >= 'CTD' and F_code < 'CTE') and
     (F_cbPrice < 0 or (F_totalprice <> F_cbPrice and (abs(F_totalprice - F_cbPrice) > 1 or
        (round(F_totalprice) - (case when abs(F_totalprice - cast(F_totalprice as integer)) = 0.5
            and cast(round(F_totalprice) as integer) % 2 <> 0
            then (case when F_totalprice < 0 then -1 else 1 end) else 0 end)) <>
        (round(F_cbPrice) - (case when abs(F_cbPrice - cast(F_cbPrice as integer)) = 0.5
            and cast(round(F_cbPrice) as integer) % 2 <> 0
            then (case when F_cbPrice < 0 then -1 else 1 end) else 0 end)))))
     or (F_code >= 'XSD' and F_code < 'XSE' or F_code >= 'XTD' and F_code < 'XTE') and
     (F_cbPrice < 0 or (F_cbPrice > F_totalprice and (F_cbPrice - F_totalprice > 1 or
        (round(F_cbPrice) - (case when abs(F_cbPrice - cast(F_cbPrice as integer)) = 0.5
            and cast(round(F_cbPrice) as integer) % 2 <> 0
            then (case when F_cbPrice < 0 then -1 else 1 end) else 0 end)) >
        (round(F_totalPrice) - (case when abs(F_totalPrice - cast(F_totalPrice as integer)) = 0.5
            and cast(round(F_totalPrice) as integer) % 2 <> 0
            then (case when F_totalPrice < 0 then -1 else 1 end) else 0 end))))));


-- The assembly and disassembly detail finds each document's product line by its number: this
-- index holds the product lines alone, so the search reads no other line.
CREATE INDEX IF NOT EXISTS ix_depotD_products ON depotD(F_Code) WHERE F_flag = 1;

-- A return names the receipt or delivery it gives back in F_OLDcode: the delete and the
-- un-audit of that document look for such lines. Only those lines are in the index.
CREATE INDEX IF NOT EXISTS ix_depotD_returned_from ON depotD(F_OLDcode) WHERE F_OLDcode > '';

-- The assembly and disassembly detail statistic reads one row per material line of every
-- assembly (12) and disassembly (13), beside the document's product line. Quantities and
-- amounts are the stored ones, unsigned. One part per kind: each reads its kind's documents in
-- date order from ix_DepotM_flag_makedate, so a detail in date and number order sorts only the
-- lines of one date and merges the two parts instead of sorting every line; the product line
-- is looked up once per document, before its lines. Files made before it gain it in place of
-- the former single select of both kinds, which gave the same rows.
DROP VIEW IF EXISTS chaixiezuzhuang;
CREATE VIEW chaixiezuzhuang AS
SELECT m.F_Flag AS F_flag0,
       m.F_Code AS F_code,
       m.F_MakeDate AS F_makeDate,
       m.F_Depot AS F_depot,
       m.F_Client AS F_outDepot,
       p.F_GoodCode AS F_goodcode1,
       p.F_GoodName AS F_goodname1,
       p.F_Type AS F_type1,
       p.F_Spec AS F_spec1,
       p.F_Unit AS F_unit1,
       p.F_Price AS F_price1,
       p.F_Amount AS F_amount1,
       p.F_TotalPrice AS F_totalprice1,
       d.F_GoodCode AS F_goodcode,
       d.F_GoodName AS F_goodname,
       d.F_Type AS F_type,
       d.F_Spec AS F_spec,
       d.F_Unit AS F_unit,
       d.F_Price AS F_price,
       d.F_Amount AS F_amount,
       d.F_TotalPrice AS F_totalprice,
       d.F_ZF1 AS F_ZF1, d.F_ZF2 AS F_ZF2, d.F_ZF3 AS F_ZF3, d.F_ZF4 AS F_ZF4, d.F_ZF5 AS F_ZF5,
       d.F_SZ1 AS F_SZ1, d.F_SZ2 AS F_SZ2, d.F_SZ3 AS F_SZ3,
       d.F_RQ1 AS F_RQ1, d.F_RQ2 AS F_RQ2, d.F_RQ3 AS F_RQ3,
       d.F_Mem AS F_mem
FROM DepotM AS m
LEFT JOIN depotD AS p ON p.F_ID = (SELECT MIN(x.F_ID) FROM depotD AS x
                                   WHERE x.F_Code = m.F_Code AND x.F_flag = 1)
JOIN depotD AS d ON d.F_Code = m.F_Code AND IFNULL(d.F_flag, 0) <> 1
WHERE m.F_Flag = 12
UNION ALL
SELECT m.F_Flag AS F_flag0,
       m.F_Code AS F_code,
       m.F_MakeDate AS F_makeDate,
       m.F_Depot AS F_depot,
       m.F_Client AS F_outDepot,
       p.F_GoodCode AS F_goodcode1,
       p.F_GoodName AS F_goodname1,
       p.F_Type AS F_type1,
       p.F_Spec AS F_spec1,
       p.F_Unit AS F_unit1,
       p.F_Price AS F_price1,
       p.F_Amount AS F_amount1,
       p.F_TotalPrice AS F_totalprice1,
       d.F_GoodCode AS F_goodcode,
       d.F_GoodName AS F_goodname,
       d.F_Type AS F_type,
       d.F_Spec AS F_spec,
       d.F_Unit AS F_unit,
       d.F_Price AS F_price,
       d.F_Amount AS F_amount,
       d.F_TotalPrice AS F_totalprice,
       d.F_ZF1 AS F_ZF1, d.F_ZF2 AS F_ZF2, d.F_ZF3 AS F_ZF3, d.F_ZF4 AS F_ZF4, d.F_ZF5 AS F_ZF5,
       d.F_SZ1 AS F_SZ1, d.F_SZ2 AS F_SZ2, d.F_SZ3 AS F_SZ3,
       d.F_RQ1 AS F_RQ1, d.F_RQ2 AS F_RQ2, d.F_RQ3 AS F_RQ3,
       d.F_Mem AS F_mem
FROM DepotM AS m
LEFT JOIN depotD AS p ON p.F_ID = (SELECT MIN(x.F_ID) FROM depotD AS x
                                   WHERE x.F_Code = m.F_Code AND x.F_flag = 1)
JOIN depotD AS d ON d.F_Code = m.F_Code AND IFNULL(d.F_flag, 0) <> 1
WHERE m.F_Flag = 13;

-- Stock movements: the opening stock and the stock-document lines laid out by goods and depot,
-- one row per opening row and per line and depot the line moves, with the sign already applied.
-- Nothing here is a balance: the stock is still the sum of the movements at every query, only
-- the index lets SQLite read one goods and depot, or every goods in order, without joining a
-- line to its header. The triggers below keep the table equal to what the views derive from
-- the documents, inside the transaction of whatever statement wrote them.
--
-- F_ID says where a row comes from, so that a line's rows are found without an index of their
-- own: line F_ID x 4 + reading (0 ordinary line, 1 material of an assembly or disassembly,
-- 2 product line, 3 the sending side of a transfer); minus the F_ID of a t_begDept row.
-- F_Src is the reading as the stock rule names it (1 opening, 2, 4, 8, 16); F_Dir the factor the
-- line's quantity, amount and cost were multiplied by; F_MakeDate and F_DocCode come from the
-- header. What else a goods' ledger shows of a movement (the kind, entry date and other side) it
-- reads from the header: kept here too, those took a fifth of the movements' room in the file.
-- (Files made before keep those three columns, now left empty.)
CREATE TABLE IF NOT EXISTS StockMove (
    F_ID INTEGER PRIMARY KEY,
    F_GoodCode TEXT COLLATE NOCASE,
    F_Depot TEXT COLLATE NOCASE,
    F_MakeDate DATE TEXT,
    F_Src INTEGER,
    F_DocCode TEXT COLLATE NOCASE,
    F_Qty REAL,
    F_Money REAL,
    F_Cost REAL,
    F_Dir INTEGER
);
-- Holds all that a sum needs: one goods and depot is a seek, all goods a scan in group order,
-- and received apart from issued (the direction) in that order too. It replaces the indexes that
-- files made before it still have.
DROP INDEX IF EXISTS ix_StockMove_goods;
DROP INDEX IF EXISTS ix_StockMove_goods_dir;
DROP INDEX IF EXISTS ix_StockMove_goods_doc;
CREATE INDEX IF NOT EXISTS ix_StockMove_sums
    ON StockMove(F_GoodCode, F_Depot, F_Dir, F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, F_Cost);

-- The four readings of a stock-document line.
CREATE VIEW IF NOT EXISTS StockReading AS
SELECT 0 AS k, 2 AS src UNION ALL SELECT 1, 4 UNION ALL SELECT 2, 8 UNION ALL SELECT 3, 16;

-- The movements of the lines as the join of line and header gives them; F_LineId is the line.
-- A line whose header is missing counts nowhere; a role of NULL fails every role test, so only
-- the transfer reading, which does not look at the role, counts such a line.
-- A transfer, an assembly and a disassembly bring no value in, they move it: the amount they
-- add to one place and take from the other is the cost their lines carry, not the price the
-- note shows, so that the average cost, which values stock by amounts, moves that value as the
-- moving average does. This replaces the view that took every line's amount, which files made
-- before it still have; their movements are derived again when they gain it.
DROP VIEW IF EXISTS StockMoveOfLines;
CREATE VIEW IF NOT EXISTS StockMoveOfDocLines AS
SELECT d.F_ID * 4 + r.k AS F_ID,
       d.F_GoodCode AS F_GoodCode,
       CASE WHEN r.k IN (0, 2) THEN m.F_Depot ELSE m.F_Client END AS F_Depot,
       m.F_MakeDate AS F_MakeDate,
       r.src AS F_Src,
       m.F_Code AS F_DocCode,
       d.F_Amount * (CASE r.k WHEN 2 THEN -m.F_OperFlag WHEN 3 THEN -1 ELSE m.F_OperFlag END)
           AS F_Qty,
       (CASE WHEN m.F_Flag IN (10, 12, 13) THEN d.F_CBprice ELSE d.F_TotalPrice END) *
           (CASE r.k WHEN 2 THEN -m.F_OperFlag WHEN 3 THEN -1 ELSE m.F_OperFlag END) AS F_Money,
       d.F_CBprice * (CASE r.k WHEN 2 THEN -m.F_OperFlag WHEN 3 THEN -1 ELSE m.F_OperFlag END)
           AS F_Cost,
       CASE r.k WHEN 2 THEN -m.F_OperFlag WHEN 3 THEN -1 ELSE m.F_OperFlag END AS F_Dir,
       d.F_ID AS F_LineId
FROM depotD d JOIN DepotM m ON m.F_Code = d.F_Code JOIN StockReading r
WHERE CASE r.k WHEN 0 THEN d.F_flag <> 1 AND m.F_Flag NOT IN (12, 13)
               WHEN 1 THEN d.F_flag <> 1 AND m.F_Flag IN (12, 13)
               WHEN 2 THEN d.F_flag = 1
               ELSE m.F_Flag = 10 END;

CREATE VIEW IF NOT EXISTS StockMoveOfOpening AS
SELECT -b.F_ID AS F_ID, b.F_GoodCode AS F_GoodCode, b.F_Depot AS F_Depot, NULL AS F_MakeDate,
       1 AS F_Src, NULL AS F_DocCode, b.F_Amount AS F_Qty, b.F_totalPrice AS F_Money,
       b.F_totalPrice AS F_Cost, 1 AS F_Dir, b.F_ID AS F_LineId
FROM t_begDept b;

-- Inserting a line's F_ID, a document number or an opening row's F_ID here derives the
-- movements of that line, of every line of that number, or of that opening row again from what
-- the tables now hold: rows that no longer count go, rows that count now come. It is the one
-- place that writes StockMove; the triggers of the tables only say what changed. Each statement
-- below is a no-op for the values left NULL.
CREATE VIEW IF NOT EXISTS StockMoveRefresh AS
SELECT NULL AS F_LineId, NULL AS F_DocCode, NULL AS F_OpeningId;
-- Made again whenever the schema's tail runs, so that a file never keeps a trigger that reads a
-- former view.
DROP TRIGGER IF EXISTS tr_StockMoveRefresh;
DROP TRIGGER IF EXISTS tr_StockMove_derive;
CREATE TRIGGER IF NOT EXISTS tr_StockMove_derive INSTEAD OF INSERT ON StockMoveRefresh BEGIN
    DELETE FROM StockMove WHERE F_ID BETWEEN NEW.F_LineId * 4 AND NEW.F_LineId * 4 + 3;
    DELETE FROM StockMove WHERE F_ID IN
        (SELECT d.F_ID * 4 + r.k FROM depotD d, StockReading r WHERE d.F_Code = NEW.F_DocCode);
    DELETE FROM StockMove WHERE F_ID = -NEW.F_OpeningId;
    INSERT INTO StockMove (F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty,
                           F_Money, F_Cost, F_Dir)
    SELECT F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, F_Cost, F_Dir
    FROM StockMoveOfDocLines WHERE F_LineId = NEW.F_LineId
    UNION ALL
    SELECT F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, F_Cost, F_Dir
    FROM StockMoveOfDocLines WHERE F_DocCode = NEW.F_DocCode
    UNION ALL
    SELECT F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, F_Cost, F_Dir
    FROM StockMoveOfOpening WHERE F_LineId = NEW.F_OpeningId;
END;

-- A line that changes or goes moves its own rows (and, with a new F_ID, those of the old one); a
-- header all the rows of its lines, under its old and its new number. INSERT OR REPLACE removes a
-- row without a DELETE trigger unless recursive triggers are on; the program turns them on, so a
-- replaced line or opening row loses its rows before the new one derives its own.
-- A line or header that comes in has no movements yet (one it replaces lost them by its delete
-- trigger), so an insert only derives its own: a save adds its movements without looking for any
-- to take away.
DROP TRIGGER IF EXISTS tr_depotD_stock_ins;
DROP TRIGGER IF EXISTS tr_depotD_stock_add;
CREATE TRIGGER IF NOT EXISTS tr_depotD_stock_add AFTER INSERT ON depotD BEGIN
    INSERT OR REPLACE INTO StockMove (F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode,
                                      F_Qty, F_Money, F_Cost, F_Dir)
    SELECT F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, F_Cost, F_Dir
    FROM StockMoveOfDocLines WHERE F_LineId = NEW.F_ID;
END;
CREATE TRIGGER IF NOT EXISTS tr_depotD_stock_upd
AFTER UPDATE OF F_ID, F_Code, F_GoodCode, F_Amount, F_TotalPrice, F_CBprice, F_flag ON depotD
BEGIN
    INSERT INTO StockMoveRefresh (F_LineId) VALUES (OLD.F_ID), (NEW.F_ID);
END;
CREATE TRIGGER IF NOT EXISTS tr_depotD_stock_del AFTER DELETE ON depotD BEGIN
    INSERT INTO StockMoveRefresh (F_LineId) VALUES (OLD.F_ID);
END;
DROP TRIGGER IF EXISTS tr_DepotM_stock_ins;
DROP TRIGGER IF EXISTS tr_DepotM_stock_add;
CREATE TRIGGER IF NOT EXISTS tr_DepotM_stock_add AFTER INSERT ON DepotM BEGIN
    INSERT OR REPLACE INTO StockMove (F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode,
                                      F_Qty, F_Money, F_Cost, F_Dir)
    SELECT F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, F_Cost, F_Dir
    FROM StockMoveOfDocLines WHERE F_DocCode = NEW.F_Code;
END;
CREATE TRIGGER IF NOT EXISTS tr_DepotM_stock_upd
AFTER UPDATE OF F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Depot, F_Client ON DepotM
BEGIN
    INSERT INTO StockMoveRefresh (F_DocCode) VALUES (OLD.F_Code), (NEW.F_Code);
END;
CREATE TRIGGER IF NOT EXISTS tr_DepotM_stock_del AFTER DELETE ON DepotM BEGIN
    INSERT INTO StockMoveRefresh (F_DocCode) VALUES (OLD.F_Code);
END;
CREATE TRIGGER IF NOT EXISTS tr_t_begDept_stock_ins AFTER INSERT ON t_begDept BEGIN
    INSERT INTO StockMoveRefresh (F_OpeningId) VALUES (NEW.F_ID);
END;
CREATE TRIGGER IF NOT EXISTS tr_t_begDept_stock_upd
AFTER UPDATE OF F_ID, F_Depot, F_GoodCode, F_Amount, F_totalPrice ON t_begDept BEGIN
    INSERT INTO StockMoveRefresh (F_OpeningId) VALUES (OLD.F_ID), (NEW.F_ID);
END;
CREATE TRIGGER IF NOT EXISTS tr_t_begDept_stock_del AFTER DELETE ON t_begDept BEGIN
    INSERT INTO StockMoveRefresh (F_OpeningId) VALUES (OLD.F_ID);
END;

-- Documents, balances and statements name a partner of a kind, a depot and a money account by
-- name: two records of one name would be counted as one. Names compare as their columns do
-- (without regard to case) and without the blanks around them; an empty name awaiting the
-- import's clean-up is no duplicate. A file that already holds two records of one name opens
-- without the index and lists them (core/UniqueNames); it gains the index once they differ.
CREATE UNIQUE INDEX IF NOT EXISTS ux_t_client_name
    ON t_client(F_operFlag, trim(F_Name) COLLATE NOCASE) WHERE trim(F_Name) <> '';
CREATE UNIQUE INDEX IF NOT EXISTS ux_T_depot_name
    ON T_depot(trim(F_name) COLLATE NOCASE) WHERE trim(F_name) <> '';
CREATE UNIQUE INDEX IF NOT EXISTS ux_t_Account_name
    ON t_Account(trim(F_Name) COLLATE NOCASE) WHERE trim(F_Name) <> '';
