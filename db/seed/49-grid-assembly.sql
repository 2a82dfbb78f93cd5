-- Material grids of the assembly and disassembly documents (the product sits in the header).
-- Quantity, price and memo are typed; the amount follows from quantity and price; the cost is the
-- materials depot's unit cost times the quantity (in the disassembly times the rate as well).

-- 货品组装管理
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('inzuzhuangdeptgl', 'F_GoodCode', '货品编号', 90, 1, 0, 0, 0, '', '合  计', 1),
    ('inzuzhuangdeptgl', 'F_GoodName', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_Type', '货品类别', 90, 1, 1, 2, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_Spec', '规格型号', 90, 1, 1, 3, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_Unit', '单位', 50, 1, 1, 4, 1, '', '', 0),
    ('inzuzhuangdeptgl', 'F_Amount', '数量', 70, 1, 0, 5, 2, '', '', 2),
    ('inzuzhuangdeptgl', 'F_Price', '单价', 80, 1, 0, 6, 2, '', '', 0),
    ('inzuzhuangdeptgl', 'F_TotalPrice', '金额', 90, 1, 1, 7, 2, '', '', 2),
    ('inzuzhuangdeptgl', 'F_Rate', '比率', 60, 0, 0, 8, 2, '', '', 0),
    ('inzuzhuangdeptgl', 'F_CBprice', '成本金额', 90, 0, 1, 9, 2, '', '', 2),
    ('inzuzhuangdeptgl', 'F_Address', '产地', 80, 0, 1, 10, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_TMcode', '条码', 100, 0, 1, 11, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_Mem', '备注', 140, 1, 0, 12, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_ZF1', '字符项一', 80, 0, 0, 13, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_ZF2', '字符项二', 80, 0, 0, 14, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_ZF3', '字符项三', 80, 0, 0, 15, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_ZF4', '字符项四', 80, 0, 0, 16, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_ZF5', '字符项五', 80, 0, 0, 17, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_SZ1', '数值项一', 80, 0, 0, 18, 2, '', '', 0),
    ('inzuzhuangdeptgl', 'F_SZ2', '数值项二', 80, 0, 0, 19, 2, '', '', 0),
    ('inzuzhuangdeptgl', 'F_SZ3', '数值项三', 80, 0, 0, 20, 2, '', '', 0),
    ('inzuzhuangdeptgl', 'F_RQ1', '日期项一', 90, 0, 0, 21, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_RQ2', '日期项二', 90, 0, 0, 22, 0, '', '', 0),
    ('inzuzhuangdeptgl', 'F_RQ3', '日期项三', 90, 0, 0, 23, 0, '', '', 0);

-- 货品拆卸管理
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('outchaixiedeptgl', 'F_GoodCode', '货品编号', 90, 1, 0, 0, 0, '', '合  计', 1),
    ('outchaixiedeptgl', 'F_GoodName', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_Type', '货品类别', 90, 1, 1, 2, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_Spec', '规格型号', 90, 1, 1, 3, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_Unit', '单位', 50, 1, 1, 4, 1, '', '', 0),
    ('outchaixiedeptgl', 'F_Amount', '数量', 70, 1, 0, 5, 2, '', '', 2),
    ('outchaixiedeptgl', 'F_Price', '单价', 80, 1, 0, 6, 2, '', '', 0),
    ('outchaixiedeptgl', 'F_TotalPrice', '金额', 90, 1, 1, 7, 2, '', '', 2),
    ('outchaixiedeptgl', 'F_Rate', '比率', 60, 1, 0, 8, 2, '', '', 0),
    ('outchaixiedeptgl', 'F_CBprice', '成本金额', 90, 0, 1, 9, 2, '', '', 2),
    ('outchaixiedeptgl', 'F_Address', '产地', 80, 0, 1, 10, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_TMcode', '条码', 100, 0, 1, 11, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_Mem', '备注', 140, 1, 0, 12, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_ZF1', '字符项一', 80, 0, 0, 13, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_ZF2', '字符项二', 80, 0, 0, 14, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_ZF3', '字符项三', 80, 0, 0, 15, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_ZF4', '字符项四', 80, 0, 0, 16, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_ZF5', '字符项五', 80, 0, 0, 17, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_SZ1', '数值项一', 80, 0, 0, 18, 2, '', '', 0),
    ('outchaixiedeptgl', 'F_SZ2', '数值项二', 80, 0, 0, 19, 2, '', '', 0),
    ('outchaixiedeptgl', 'F_SZ3', '数值项三', 80, 0, 0, 20, 2, '', '', 0),
    ('outchaixiedeptgl', 'F_RQ1', '日期项一', 90, 0, 0, 21, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_RQ2', '日期项二', 90, 0, 0, 22, 0, '', '', 0),
    ('outchaixiedeptgl', 'F_RQ3', '日期项三', 90, 0, 0, 23, 0, '', '', 0);
