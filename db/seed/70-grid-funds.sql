-- Fund document lists (帐户转帐管理, 其他收入管理, 其他支出管理): formats are set by the window.
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('accountmoveman', 'F_Code', '单据编号', 110, 1, 1, 0, 0, '', '合  计', 1),
    ('accountmoveman', 'F_EmpName', '经手人', 80, 1, 1, 1, 0, '', '', 0),
    ('accountmoveman', 'F_MakeDate', '开单日期', 80, 1, 1, 2, 0, '', '', 0),
    ('accountmoveman', 'F_Account', '转入帐户', 100, 1, 1, 3, 0, '', '', 0),
    ('accountmoveman', 'F_OutAccount', '转出帐户', 100, 1, 1, 4, 0, '', '', 0),
    ('accountmoveman', 'F_OldCode', '票据号码', 80, 1, 1, 5, 0, '', '', 0),
    ('accountmoveman', 'F_TotalPrice', '金额', 100, 1, 1, 6, 2, '', '', 2),
    ('accountmoveman', 'F_Auditer', '审核人', 80, 1, 1, 7, 0, '', '', 0),
    ('accountmoveman', 'F_Date', '审核日期', 80, 1, 1, 8, 0, '', '', 0),
    ('accountmoveman', 'F_Mem', '备注', 200, 1, 1, 9, 0, '', '', 0),
    ('otherenterman', 'F_Code', '单据编号', 110, 1, 1, 0, 0, '', '合  计', 1),
    ('otherenterman', 'F_EmpName', '经手人', 80, 1, 1, 1, 0, '', '', 0),
    ('otherenterman', 'F_MakeDate', '开单日期', 80, 1, 1, 2, 0, '', '', 0),
    ('otherenterman', 'F_OldCode', '票据号码', 80, 1, 1, 3, 0, '', '', 0),
    ('otherenterman', 'F_PayMode', '收款方式', 80, 1, 1, 4, 0, '', '', 0),
    ('otherenterman', 'F_Account', '收款帐户', 100, 1, 1, 5, 0, '', '', 0),
    ('otherenterman', 'F_PayType', '发生类型', 80, 1, 1, 6, 0, '', '', 0),
    ('otherenterman', 'F_TotalPrice', '金额', 100, 1, 1, 7, 2, '', '', 2),
    ('otherenterman', 'F_Mem', '备注', 200, 1, 1, 8, 0, '', '', 0),
    ('otheroutman', 'F_Code', '单据编号', 110, 1, 1, 0, 0, '', '合  计', 1),
    ('otheroutman', 'F_EmpName', '经手人', 80, 1, 1, 1, 0, '', '', 0),
    ('otheroutman', 'F_MakeDate', '开单日期', 80, 1, 1, 2, 0, '', '', 0),
    ('otheroutman', 'F_OldCode', '票据号码', 80, 1, 1, 3, 0, '', '', 0),
    ('otheroutman', 'F_PayMode', '付款方式', 80, 1, 1, 4, 0, '', '', 0),
    ('otheroutman', 'F_Account', '付款帐户', 100, 1, 1, 5, 0, '', '', 0),
    ('otheroutman', 'F_PayType', '发生类型', 80, 1, 1, 6, 0, '', '', 0),
    ('otheroutman', 'F_TotalPrice', '金额', 100, 1, 1, 7, 2, '', '', 2),
    ('otheroutman', 'F_Mem', '备注', 200, 1, 1, 8, 0, '', '', 0);

-- Account summary (帐户本期发生汇总).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('cashchangefx', 'f_Unit', '帐户名称', 120, 1, 1, 0, 0, '', '合 计', 1),
    ('cashchangefx', 'F_Begin', '期初帐户余额', 100, 1, 1, 1, 2, '', '', 2),
    ('cashchangefx', 'F_Enter', '本期借方额', 100, 1, 1, 2, 2, '', '', 2),
    ('cashchangefx', 'F_Out', '本期贷方额', 100, 1, 1, 3, 2, '', '', 2),
    ('cashchangefx', 'F_End', '期末帐户结存', 100, 1, 1, 4, 2, '', '', 2);

-- Cash journal (现金日常发生明细统计).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('cashdetailtj', 'F_Code', '单据编号', 110, 1, 1, 0, 0, '', '合  计', 1),
    ('cashdetailtj', 'F_PayType', '类  型', 80, 1, 1, 1, 0, '', '', 0),
    ('cashdetailtj', 'F_empName', '经手人', 80, 1, 1, 2, 0, '', '', 0),
    ('cashdetailtj', 'F_OldCode', '票据号码', 80, 1, 1, 3, 0, '', '', 0),
    ('cashdetailtj', 'F_Account', '相关帐号', 100, 1, 1, 4, 0, '', '', 0),
    ('cashdetailtj', 'F_MakeDate', '发生日期', 80, 1, 1, 5, 0, '', '', 0),
    ('cashdetailtj', 'F_TotalPrice', '金  额', 100, 1, 1, 6, 2, '', '', 2),
    ('cashdetailtj', 'F_Mem', '支款理由', 200, 1, 1, 7, 0, '', '', 0);
