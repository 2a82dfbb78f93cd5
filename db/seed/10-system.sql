-- The single settings row: two decimals everywhere, moving weighted average costing, no
-- negative stock, manual goods codes, no last-price recall. Company fields start empty.
INSERT INTO SysInfo (F_Code, F_Name, F_Manager, F_Phone, F_HandPhone, F_Homepage, F_Email,
                     F_Enroler, F_Mem, F_iAmount, F_iPrice, F_iTotal, F_iMode,
                     F_b1, F_b2, F_b3, F_b4, F_BakPath)
VALUES ('', '', '', '', '', '', '', '', '', 2, 2, 2, 1, 0, 0, 0, 0, '');

-- Captions of the eleven custom goods fields, in the order F_ZF1..F_ZF5, F_SZ1..F_SZ3,
-- F_RQ1..F_RQ3; all hidden until the options dialog shows them.
INSERT INTO KeyValue (F_ID, F_Value, F_Flag) VALUES
    (1, '字符项一', 0),
    (2, '字符项二', 0),
    (3, '字符项三', 0),
    (4, '字符项四', 0),
    (5, '字符项五', 0),
    (6, '数值项一', 0),
    (7, '数值项二', 0),
    (8, '数值项三', 0),
    (9, '日期项一', 0),
    (10, '日期项二', 0),
    (11, '日期项三', 0);
