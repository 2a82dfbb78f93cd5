-- Payment, receipt and invoice statistics and the uninvoiced-balance analyses.

-- 采购付款汇总统计 / 明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('fkcaigoutotaltj', 'F_name', '供 应 商', 140, 1, 1, 0, 0, '', '合    计', 1),
    ('fkcaigoutotaltj', 'F_SKprice', '付款金额', 100, 1, 1, 1, 2, '', '', 2),
    ('fkcaigoutotaltj', 'F_totalprice', '采购金额', 100, 1, 1, 2, 2, '', '', 2),
    ('fkcaigoudetailtj', 'F_checkFlag', '审核', 40, 1, 1, 0, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_code', '单据编号', 120, 1, 1, 1, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_client', '供应商', 120, 1, 1, 2, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_OLDcode', '原始单号', 80, 1, 1, 3, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_payMode', '支付方式', 80, 1, 1, 4, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_Account', '付款帐户', 100, 1, 1, 5, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_makeDate', '付款日期', 80, 1, 1, 6, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_empName', '经手人', 80, 1, 1, 7, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_itemName', '项目', 80, 1, 1, 8, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_maker', '制单人', 80, 1, 1, 9, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_date', '制单日期', 80, 1, 1, 10, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_Auditer', '审核人', 80, 1, 1, 11, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_CGDcode', '采购单号', 120, 1, 1, 12, 0, '', '', 0),
    ('fkcaigoudetailtj', 'F_totalprice', '付款金额', 100, 1, 1, 13, 2, '', '', 0),
    ('fkcaigoudetailtj', 'F_mem', '备注', 120, 1, 1, 14, 0, '', '', 0);

-- 采购开票汇总统计 / 明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('kpcaigoutotaltj', 'F_name', '供 应 商', 140, 1, 1, 0, 0, '', '合    计', 1),
    ('kpcaigoutotaltj', 'F_KPprice', '开票金额', 100, 1, 1, 1, 2, '', '', 2),
    ('kpcaigoutotaltj', 'F_totalprice', '采购金额', 100, 1, 1, 2, 2, '', '', 2),
    ('kpcaigoudetailtj', 'F_code', '单据编号', 120, 1, 1, 0, 0, '', '', 0),
    ('kpcaigoudetailtj', 'F_makeDate', '开票日期', 80, 1, 1, 1, 0, '', '', 0),
    ('kpcaigoudetailtj', 'F_KPemp', '经手人', 80, 1, 1, 2, 0, '', '', 0),
    ('kpcaigoudetailtj', 'F_KPtype', '开票类型', 80, 1, 1, 3, 0, '', '', 0),
    ('kpcaigoudetailtj', 'F_CLTname', '供应商', 120, 1, 1, 4, 0, '', '', 0),
    ('kpcaigoudetailtj', 'F_KPname', '开票名称', 120, 1, 1, 5, 0, '', '', 0),
    ('kpcaigoudetailtj', 'F_KPcode', '票据单号', 80, 1, 1, 6, 0, '', '', 0),
    ('kpcaigoudetailtj', 'F_KPprice', '开票金额', 100, 1, 1, 7, 2, '', '', 0),
    ('kpcaigoudetailtj', 'F_totalprice', '采购金额', 100, 1, 1, 8, 2, '', '', 0),
    ('kpcaigoudetailtj', 'F_CGDcode', '采购单号', 120, 1, 1, 9, 0, '', '', 0),
    ('kpcaigoudetailtj', 'F_mem', '备注', 120, 1, 1, 10, 0, '', '', 0);

-- 销售收款汇总统计 / 明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('skxiaoshoutotaltj', 'F_name', '客    户', 140, 1, 1, 0, 0, '', '合    计', 1),
    ('skxiaoshoutotaltj', 'F_SKprice', '收款金额', 100, 1, 1, 1, 2, '', '', 2),
    ('skxiaoshoutotaltj', 'F_totalprice', '销售金额', 100, 1, 1, 2, 2, '', '', 2),
    ('skxiaoshoudetailtj', 'F_checkFlag', '审核', 40, 1, 1, 0, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_code', '单据编号', 120, 1, 1, 1, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_client', '客户', 120, 1, 1, 2, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_OLDcode', '原始单号', 80, 1, 1, 3, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_payMode', '支付方式', 80, 1, 1, 4, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_Account', '收款帐户', 100, 1, 1, 5, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_makeDate', '收款日期', 80, 1, 1, 6, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_empName', '经手人', 80, 1, 1, 7, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_itemName', '项目', 80, 1, 1, 8, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_maker', '制单人', 80, 1, 1, 9, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_date', '制单日期', 80, 1, 1, 10, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_Auditer', '审核人', 80, 1, 1, 11, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_CGDcode', '销售单号', 120, 1, 1, 12, 0, '', '', 0),
    ('skxiaoshoudetailtj', 'F_totalprice', '收款金额', 100, 1, 1, 13, 2, '', '', 0),
    ('skxiaoshoudetailtj', 'F_mem', '备注', 120, 1, 1, 14, 0, '', '', 0);

-- 销售开票汇总统计 / 明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('kpxiaoshoutotaltj', 'F_name', '客    户', 140, 1, 1, 0, 0, '', '合    计', 1),
    ('kpxiaoshoutotaltj', 'F_KPprice', '开票金额', 100, 1, 1, 1, 2, '', '', 2),
    ('kpxiaoshoutotaltj', 'F_totalprice', '销售金额', 100, 1, 1, 2, 2, '', '', 2),
    ('kpxiaoshoudetailtj', 'F_code', '单据编号', 120, 1, 1, 0, 0, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_makeDate', '开票日期', 80, 1, 1, 1, 0, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_KPemp', '经手人', 80, 1, 1, 2, 0, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_KPtype', '开票类型', 80, 1, 1, 3, 0, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_CLTname', '客户', 120, 1, 1, 4, 0, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_KPname', '开票名称', 120, 1, 1, 5, 0, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_KPcode', '票据单号', 80, 1, 1, 6, 0, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_KPprice', '开票金额', 100, 1, 1, 7, 2, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_totalprice', '销售金额', 100, 1, 1, 8, 2, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_CGDcode', '销售单号', 120, 1, 1, 9, 0, '', '', 0),
    ('kpxiaoshoudetailtj', 'F_mem', '备注', 120, 1, 1, 10, 0, '', '', 0);

-- 销售开票统计分析
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('kpxiaoshoufx', 'F_Unit', '销售客户', 160, 1, 1, 0, 0, '', '合 计', 1),
    ('kpxiaoshoufx', 'F_Begin', '期初欠票额', 100, 1, 1, 1, 2, '', '', 2),
    ('kpxiaoshoufx', 'F_Enter', '本期借方发生', 100, 1, 1, 2, 2, '', '', 2),
    ('kpxiaoshoufx', 'F_Out', '本期贷方发生', 100, 1, 1, 3, 2, '', '', 2),
    ('kpxiaoshoufx', 'F_End', '期末欠票额', 100, 1, 1, 4, 2, '', '', 2);

-- 采购开票统计分析
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('kpcaigoufx', 'F_Unit', '采购供应商', 160, 1, 1, 0, 0, '', '合 计', 1),
    ('kpcaigoufx', 'F_Begin', '期初欠票额', 100, 1, 1, 1, 2, '', '', 2),
    ('kpcaigoufx', 'F_Enter', '本期借方发生', 100, 1, 1, 2, 2, '', '', 2),
    ('kpcaigoufx', 'F_Out', '本期贷方发生', 100, 1, 1, 3, 2, '', '', 2),
    ('kpcaigoufx', 'F_End', '期末欠票额', 100, 1, 1, 4, 2, '', '', 2);
