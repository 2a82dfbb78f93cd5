-- Receivable and payable summaries (本期应收帐款汇总统计, 本期应付帐款汇总统计).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('skchangetotalfx', 'F_Unit', '销售客户', 160, 1, 1, 0, 0, '', '合 计', 1),
    ('skchangetotalfx', 'F_Begin', '期初应收款', 100, 1, 1, 1, 2, '', '', 2),
    ('skchangetotalfx', 'F_Enter', '本期借方发生', 100, 1, 1, 2, 2, '', '', 2),
    ('skchangetotalfx', 'F_Out', '本期贷方发生', 100, 1, 1, 3, 2, '', '', 2),
    ('skchangetotalfx', 'F_End', '期末应收款', 100, 1, 1, 4, 2, '', '', 2),
    ('fkchangetotalfx', 'F_Unit', '采购供应商', 160, 1, 1, 0, 0, '', '合 计', 1),
    ('fkchangetotalfx', 'F_Begin', '期初应付款', 100, 1, 1, 1, 2, '', '', 2),
    ('fkchangetotalfx', 'F_Enter', '本期借方发生', 100, 1, 1, 2, 2, '', '', 2),
    ('fkchangetotalfx', 'F_Out', '本期贷方发生', 100, 1, 1, 3, 2, '', '', 2),
    ('fkchangetotalfx', 'F_End', '期末应付款', 100, 1, 1, 4, 2, '', '', 2);
