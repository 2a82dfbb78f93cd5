-- Line grids of the transfer between depots and of the stocktaking. A transfer line is typed as
-- in the other stock documents. A stocktaking line shows the book quantity fixed at entry, the
-- counted quantity typed by the clerk and the difference that moves the stock; the amount
-- follows the difference.

-- 库存调拨管理
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('indiaobodeptgl', 'F_GoodCode', '货品编号', 90, 1, 0, 0, 0, '', '合  计', 1),
    ('indiaobodeptgl', 'F_GoodName', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('indiaobodeptgl', 'F_Type', '货品类别', 90, 1, 1, 2, 0, '', '', 0),
    ('indiaobodeptgl', 'F_Spec', '规格型号', 90, 1, 1, 3, 0, '', '', 0),
    ('indiaobodeptgl', 'F_Unit', '单位', 50, 1, 1, 4, 1, '', '', 0),
    ('indiaobodeptgl', 'F_Amount', '数量', 70, 1, 0, 5, 2, '', '', 2),
    ('indiaobodeptgl', 'F_Price', '单价', 80, 1, 0, 6, 2, '', '', 0),
    ('indiaobodeptgl', 'F_TotalPrice', '金额', 90, 1, 1, 7, 2, '', '', 2),
    ('indiaobodeptgl', 'F_Address', '产地', 80, 0, 1, 8, 0, '', '', 0),
    ('indiaobodeptgl', 'F_TMcode', '条码', 100, 0, 1, 9, 0, '', '', 0),
    ('indiaobodeptgl', 'F_Mem', '备注', 140, 1, 0, 10, 0, '', '', 0),
    ('indiaobodeptgl', 'F_ZF1', '字符项一', 80, 0, 0, 11, 0, '', '', 0),
    ('indiaobodeptgl', 'F_ZF2', '字符项二', 80, 0, 0, 12, 0, '', '', 0),
    ('indiaobodeptgl', 'F_ZF3', '字符项三', 80, 0, 0, 13, 0, '', '', 0),
    ('indiaobodeptgl', 'F_ZF4', '字符项四', 80, 0, 0, 14, 0, '', '', 0),
    ('indiaobodeptgl', 'F_ZF5', '字符项五', 80, 0, 0, 15, 0, '', '', 0),
    ('indiaobodeptgl', 'F_SZ1', '数值项一', 80, 0, 0, 16, 2, '', '', 0),
    ('indiaobodeptgl', 'F_SZ2', '数值项二', 80, 0, 0, 17, 2, '', '', 0),
    ('indiaobodeptgl', 'F_SZ3', '数值项三', 80, 0, 0, 18, 2, '', '', 0),
    ('indiaobodeptgl', 'F_RQ1', '日期项一', 90, 0, 0, 19, 0, '', '', 0),
    ('indiaobodeptgl', 'F_RQ2', '日期项二', 90, 0, 0, 20, 0, '', '', 0),
    ('indiaobodeptgl', 'F_RQ3', '日期项三', 90, 0, 0, 21, 0, '', '', 0);

-- 库存盘点管理
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('inpandiandeptgl', 'F_GoodCode', '货品编号', 90, 1, 0, 0, 0, '', '合  计', 1),
    ('inpandiandeptgl', 'F_GoodName', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('inpandiandeptgl', 'F_Type', '货品类别', 90, 1, 1, 2, 0, '', '', 0),
    ('inpandiandeptgl', 'F_Spec', '规格型号', 90, 1, 1, 3, 0, '', '', 0),
    ('inpandiandeptgl', 'F_Unit', '单位', 50, 1, 1, 4, 1, '', '', 0),
    ('inpandiandeptgl', 'F_CurAmount', '账面数量', 80, 1, 0, 5, 2, '', '', 2),
    ('inpandiandeptgl', 'F_SJamount', '实盘数量', 80, 1, 0, 6, 2, '', '', 2),
    ('inpandiandeptgl', 'F_Amount', '盈亏数量', 80, 1, 0, 7, 2, '', '', 2),
    ('inpandiandeptgl', 'F_Price', '单价', 80, 1, 0, 8, 2, '', '', 0),
    ('inpandiandeptgl', 'F_TotalPrice', '盈亏金额', 90, 1, 1, 9, 2, '', '', 2),
    ('inpandiandeptgl', 'F_Address', '产地', 80, 0, 1, 10, 0, '', '', 0),
    ('inpandiandeptgl', 'F_TMcode', '条码', 100, 0, 1, 11, 0, '', '', 0),
    ('inpandiandeptgl', 'F_Mem', '备注', 140, 1, 0, 12, 0, '', '', 0),
    ('inpandiandeptgl', 'F_ZF1', '字符项一', 80, 0, 0, 13, 0, '', '', 0),
    ('inpandiandeptgl', 'F_ZF2', '字符项二', 80, 0, 0, 14, 0, '', '', 0),
    ('inpandiandeptgl', 'F_ZF3', '字符项三', 80, 0, 0, 15, 0, '', '', 0),
    ('inpandiandeptgl', 'F_ZF4', '字符项四', 80, 0, 0, 16, 0, '', '', 0),
    ('inpandiandeptgl', 'F_ZF5', '字符项五', 80, 0, 0, 17, 0, '', '', 0),
    ('inpandiandeptgl', 'F_SZ1', '数值项一', 80, 0, 0, 18, 2, '', '', 0),
    ('inpandiandeptgl', 'F_SZ2', '数值项二', 80, 0, 0, 19, 2, '', '', 0),
    ('inpandiandeptgl', 'F_SZ3', '数值项三', 80, 0, 0, 20, 2, '', '', 0),
    ('inpandiandeptgl', 'F_RQ1', '日期项一', 90, 0, 0, 21, 0, '', '', 0),
    ('inpandiandeptgl', 'F_RQ2', '日期项二', 90, 0, 0, 22, 0, '', '', 0),
    ('inpandiandeptgl', 'F_RQ3', '日期项三', 90, 0, 0, 23, 0, '', '', 0);
