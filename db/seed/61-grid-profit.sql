-- Sales profit totals (销售利润汇总统计): the first column takes the caption of the grouping.
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('liruntotaltj', 'F_client', '原始单号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('liruntotaltj', 'F_totalPrice', '销售金额', 100, 1, 1, 1, 2, '', '', 2),
    ('liruntotaltj', 'F_CBprice', '销售成本', 100, 1, 1, 2, 2, '', '', 2),
    ('liruntotaltj', 'F_LRprice', '销售毛利', 100, 1, 1, 3, 2, '', '', 2);

-- Sales profit per client, salesman and goods (销售利润明细统计).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('lirundetailtj', 'F_client', '客户', 120, 1, 1, 0, 0, '', '', 0),
    ('lirundetailtj', 'F_EmpName', '经手人', 80, 1, 1, 1, 0, '', '', 0),
    ('lirundetailtj', 'F_goodcode', '货品编号', 80, 1, 1, 2, 0, '', '', 0),
    ('lirundetailtj', 'F_goodName', '货品名称', 140, 1, 1, 3, 0, '', '', 0),
    ('lirundetailtj', 'F_type', '类型', 80, 1, 1, 4, 0, '', '', 0),
    ('lirundetailtj', 'F_spec', '规格', 80, 1, 1, 5, 0, '', '', 0),
    ('lirundetailtj', 'F_unit', '单位', 50, 1, 1, 6, 0, '', '', 0),
    ('lirundetailtj', 'F_Address', '产地', 80, 1, 1, 7, 0, '', '', 0),
    ('lirundetailtj', 'F_amount', '数量', 80, 1, 1, 8, 2, '', '', 2),
    ('lirundetailtj', 'F_totalprice', '金额', 100, 1, 1, 9, 2, '', '', 2),
    ('lirundetailtj', 'F_CBprice', '成本', 100, 1, 1, 10, 2, '', '', 2),
    ('lirundetailtj', 'F_LRprice', '利润', 100, 1, 1, 11, 2, '', '', 2),
    ('lirundetailtj', 'F_ZF1', 'F_ZF1', 80, 1, 1, 12, 0, '', '', 0),
    ('lirundetailtj', 'F_ZF2', 'F_ZF2', 80, 1, 1, 13, 0, '', '', 0),
    ('lirundetailtj', 'F_ZF3', 'F_ZF3', 80, 1, 1, 14, 0, '', '', 0),
    ('lirundetailtj', 'F_ZF4', 'F_ZF4', 80, 1, 1, 15, 0, '', '', 0),
    ('lirundetailtj', 'F_ZF5', 'F_ZF5', 80, 1, 1, 16, 0, '', '', 0),
    ('lirundetailtj', 'F_SZ1', 'F_SZ1', 80, 1, 1, 17, 2, '', '', 0),
    ('lirundetailtj', 'F_SZ2', 'F_SZ2', 80, 1, 1, 18, 2, '', '', 0),
    ('lirundetailtj', 'F_SZ3', 'F_SZ3', 80, 1, 1, 19, 2, '', '', 0),
    ('lirundetailtj', 'F_RQ1', 'F_RQ1', 80, 1, 1, 20, 0, '', '', 0),
    ('lirundetailtj', 'F_RQ2', 'F_RQ2', 80, 1, 1, 21, 0, '', '', 0),
    ('lirundetailtj', 'F_RQ3', 'F_RQ3', 80, 1, 1, 22, 0, '', '', 0);

-- Goods sales ranking (货品销售排行统计).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('goodxsdetailtj', 'F_goodcode', '货品编号', 80, 1, 1, 0, 0, '', '', 0),
    ('goodxsdetailtj', 'F_goodName', '货品名称', 140, 1, 1, 1, 0, '', '', 0),
    ('goodxsdetailtj', 'F_type', '类型', 80, 1, 1, 2, 0, '', '', 0),
    ('goodxsdetailtj', 'F_spec', '规格', 80, 1, 1, 3, 0, '', '', 0),
    ('goodxsdetailtj', 'F_unit', '单位', 50, 1, 1, 4, 0, '', '', 0),
    ('goodxsdetailtj', 'F_Address', '产地', 80, 1, 1, 5, 0, '', '', 0),
    ('goodxsdetailtj', 'F_amount', '数量', 80, 1, 1, 6, 2, '', '', 2),
    ('goodxsdetailtj', 'F_totalprice', '金额', 100, 1, 1, 7, 2, '', '', 2),
    ('goodxsdetailtj', 'F_CBprice', '成本', 100, 1, 1, 8, 2, '', '', 2),
    ('goodxsdetailtj', 'F_LRprice', '利润', 100, 1, 1, 9, 2, '', '', 2),
    ('goodxsdetailtj', 'F_ZF1', 'F_ZF1', 80, 1, 1, 10, 0, '', '', 0),
    ('goodxsdetailtj', 'F_ZF2', 'F_ZF2', 80, 1, 1, 11, 0, '', '', 0),
    ('goodxsdetailtj', 'F_ZF3', 'F_ZF3', 80, 1, 1, 12, 0, '', '', 0),
    ('goodxsdetailtj', 'F_ZF4', 'F_ZF4', 80, 1, 1, 13, 0, '', '', 0),
    ('goodxsdetailtj', 'F_ZF5', 'F_ZF5', 80, 1, 1, 14, 0, '', '', 0),
    ('goodxsdetailtj', 'F_SZ1', 'F_SZ1', 80, 1, 1, 15, 2, '', '', 0),
    ('goodxsdetailtj', 'F_SZ2', 'F_SZ2', 80, 1, 1, 16, 2, '', '', 0),
    ('goodxsdetailtj', 'F_SZ3', 'F_SZ3', 80, 1, 1, 17, 2, '', '', 0),
    ('goodxsdetailtj', 'F_RQ1', 'F_RQ1', 80, 1, 1, 18, 0, '', '', 0),
    ('goodxsdetailtj', 'F_RQ2', 'F_RQ2', 80, 1, 1, 19, 0, '', '', 0),
    ('goodxsdetailtj', 'F_RQ3', 'F_RQ3', 80, 1, 1, 20, 0, '', '', 0);

-- Sales profit per day, ten days or month (商品销售毛利润分析).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('salelirunfx', 'F_MakeDate', '日    期', 100, 1, 1, 0, 0, '', '', 0),
    ('salelirunfx', 'F_totalprice', '销售金额', 100, 1, 1, 1, 2, '', '', 0),
    ('salelirunfx', 'F_CBprice', '成本金额', 100, 1, 1, 2, 2, '', '', 0),
    ('salelirunfx', 'F_LRprice', '利润金额', 100, 1, 1, 3, 2, '', '', 0),
    ('salelirunfx', 'F_Rate', '利润率(%)', 80, 1, 1, 4, 2, '', '', 0);
