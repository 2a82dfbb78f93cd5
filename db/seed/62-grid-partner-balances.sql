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

-- Receivable and payable ledgers (本期应收帐款明细统计, 本期应付帐款明细统计).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('skchangedetailfx', 'F_MakeDate', '制单日期', 90, 1, 1, 0, 0, '', '合 计', 1),
    ('skchangedetailfx', 'F_GoodCode', '单据编号', 130, 1, 1, 1, 0, '', '', 0),
    ('skchangedetailfx', 'F_beginPrice', '期初欠款', 100, 1, 1, 2, 2, '', '', 0),
    ('skchangedetailfx', 'F_enterPrice', '本期借方', 100, 1, 1, 3, 2, '', '', 2),
    ('skchangedetailfx', 'F_outPrice', '本期贷方', 100, 1, 1, 4, 2, '', '', 2),
    ('skchangedetailfx', 'F_endPrice', '期末结存', 100, 1, 1, 5, 2, '', '', 0),
    ('fkchangedetailfx', 'F_MakeDate', '制单日期', 90, 1, 1, 0, 0, '', '合 计', 1),
    ('fkchangedetailfx', 'F_GoodCode', '单据编号', 130, 1, 1, 1, 0, '', '', 0),
    ('fkchangedetailfx', 'F_beginPrice', '期初欠款', 100, 1, 1, 2, 2, '', '', 0),
    ('fkchangedetailfx', 'F_enterPrice', '本期借方', 100, 1, 1, 3, 2, '', '', 2),
    ('fkchangedetailfx', 'F_outPrice', '本期贷方', 100, 1, 1, 4, 2, '', '', 2),
    ('fkchangedetailfx', 'F_endPrice', '期末结存', 100, 1, 1, 5, 2, '', '', 0);

-- Partner statement (往来单位对帐单统计).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('cltdzdetailtj', 'F_MakeDate', '日    期', 90, 1, 1, 0, 0, '', '合 计', 1),
    ('cltdzdetailtj', 'F_GoodCode', '单据编号', 130, 1, 1, 1, 0, '', '', 0),
    ('cltdzdetailtj', 'F_beginPrice', '期初欠款', 100, 1, 1, 2, 2, '', '', 0),
    ('cltdzdetailtj', 'F_enterPrice', '本期借方', 100, 1, 1, 3, 2, '', '', 2),
    ('cltdzdetailtj', 'F_outPrice', '本期贷方', 100, 1, 1, 4, 2, '', '', 2),
    ('cltdzdetailtj', 'F_endPrice', '期末结存', 100, 1, 1, 5, 2, '', '', 0),
    ('cltdzdetailtj', 'F_XSmem', '单据明细', 300, 1, 1, 6, 0, '', '', 0);
