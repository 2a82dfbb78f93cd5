-- Document queries: one row per document; amounts and quantities as the window signs them.
-- 库存单据查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('indanjudeptcx', 'F_Code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('indanjudeptcx', 'F_flag', '单据类型', 70, 1, 1, 1, 0, '', '', 0),
    ('indanjudeptcx', 'F_MakeDate', '制单日期', 80, 1, 1, 2, 0, '', '', 0),
    ('indanjudeptcx', 'F_OldCode', '原始单号', 80, 1, 1, 3, 0, '', '', 0),
    ('indanjudeptcx', 'F_client', '相关单位', 120, 1, 1, 4, 0, '', '', 0),
    ('indanjudeptcx', 'F_depot', '仓库', 80, 1, 1, 5, 0, '', '', 0),
    ('indanjudeptcx', 'F_amount', '数量', 70, 1, 1, 6, 2, '', '', 2),
    ('indanjudeptcx', 'F_totalPrice', '金额', 90, 1, 1, 7, 2, '', '', 2),
    ('indanjudeptcx', 'F_date', '录入日期', 80, 1, 1, 8, 0, '', '', 0),
    ('indanjudeptcx', 'F_CheckFlag', '审核', 40, 1, 1, 9, 0, '', '', 0),
    ('indanjudeptcx', 'F_mem', '备注', 150, 1, 1, 10, 0, '', '', 0);

-- 采购单据查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('incaigoudeptcx', 'F_Code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('incaigoudeptcx', 'F_flag', '单据类型', 70, 1, 1, 1, 0, '', '', 0),
    ('incaigoudeptcx', 'F_MakeDate', '制单日期', 80, 1, 1, 2, 0, '', '', 0),
    ('incaigoudeptcx', 'F_OldCode', '原始单号', 80, 1, 1, 3, 0, '', '', 0),
    ('incaigoudeptcx', 'F_client', '供应商', 120, 1, 1, 4, 0, '', '', 0),
    ('incaigoudeptcx', 'F_depot', '仓库', 80, 1, 1, 5, 0, '', '', 0),
    ('incaigoudeptcx', 'F_empName', '经手人', 70, 1, 1, 6, 0, '', '', 0),
    ('incaigoudeptcx', 'F_amount', '数量', 70, 1, 1, 7, 2, '', '', 2),
    ('incaigoudeptcx', 'F_totalprice', '金额', 90, 1, 1, 8, 2, '', '', 2),
    ('incaigoudeptcx', 'F_date', '录入日期', 80, 1, 1, 9, 0, '', '', 0),
    ('incaigoudeptcx', 'F_checkFlag', '审核', 40, 1, 1, 10, 0, '', '', 0),
    ('incaigoudeptcx', 'F_mem', '备注', 150, 1, 1, 11, 0, '', '', 0);

-- 销售单据查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('outxiaoshoudeptcx', 'F_Code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('outxiaoshoudeptcx', 'F_flag', '单据类型', 70, 1, 1, 1, 0, '', '', 0),
    ('outxiaoshoudeptcx', 'F_MakeDate', '制单日期', 80, 1, 1, 2, 0, '', '', 0),
    ('outxiaoshoudeptcx', 'F_OldCode', '原始单号', 80, 1, 1, 3, 0, '', '', 0),
    ('outxiaoshoudeptcx', 'F_client', '客户', 120, 1, 1, 4, 0, '', '', 0),
    ('outxiaoshoudeptcx', 'F_depot', '仓库', 80, 1, 1, 5, 0, '', '', 0),
    ('outxiaoshoudeptcx', 'F_empName', '经手人', 70, 1, 1, 6, 0, '', '', 0),
    ('outxiaoshoudeptcx', 'F_amount', '数量', 70, 1, 1, 7, 2, '', '', 2),
    ('outxiaoshoudeptcx', 'F_totalprice', '金额', 90, 1, 1, 8, 2, '', '', 2),
    ('outxiaoshoudeptcx', 'F_date', '录入日期', 80, 1, 1, 9, 0, '', '', 0),
    ('outxiaoshoudeptcx', 'F_checkFlag', '审核', 40, 1, 1, 10, 0, '', '', 0),
    ('outxiaoshoudeptcx', 'F_mem', '备注', 150, 1, 1, 11, 0, '', '', 0);

-- 采购订单查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('incaigouddcx', 'F_Code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('incaigouddcx', 'F_flag', '单据类型', 70, 1, 1, 1, 0, '', '', 0),
    ('incaigouddcx', 'F_MakeDate', '订货日期', 80, 1, 1, 2, 0, '', '', 0),
    ('incaigouddcx', 'F_JHdate', '交货日期', 80, 1, 1, 3, 0, '', '', 0),
    ('incaigouddcx', 'F_OldCode', '原始单号', 80, 1, 1, 4, 0, '', '', 0),
    ('incaigouddcx', 'F_client', '供应商', 120, 1, 1, 5, 0, '', '', 0),
    ('incaigouddcx', 'F_depot', '仓库', 80, 1, 1, 6, 0, '', '', 0),
    ('incaigouddcx', 'F_empName', '经手人', 70, 1, 1, 7, 0, '', '', 0),
    ('incaigouddcx', 'F_amount', '数量', 70, 1, 1, 8, 2, '', '', 2),
    ('incaigouddcx', 'F_totalPrice', '金额', 90, 1, 1, 9, 2, '', '', 2),
    ('incaigouddcx', 'F_date', '录入日期', 80, 1, 1, 10, 0, '', '', 0),
    ('incaigouddcx', 'F_CheckFlag', '审核', 40, 1, 1, 11, 0, '', '', 0),
    ('incaigouddcx', 'F_mem', '备注', 150, 1, 1, 12, 0, '', '', 0);

-- 销售订单查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('outxiaoshouddcx', 'F_Code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('outxiaoshouddcx', 'F_flag', '单据类型', 70, 1, 1, 1, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_MakeDate', '订货日期', 80, 1, 1, 2, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_JHdate', '交货日期', 80, 1, 1, 3, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_OldCode', '原始单号', 80, 1, 1, 4, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_client', '客户', 120, 1, 1, 5, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_depot', '仓库', 80, 1, 1, 6, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_empName', '经手人', 70, 1, 1, 7, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_amount', '数量', 70, 1, 1, 8, 2, '', '', 2),
    ('outxiaoshouddcx', 'F_totalPrice', '金额', 90, 1, 1, 9, 2, '', '', 2),
    ('outxiaoshouddcx', 'F_date', '录入日期', 80, 1, 1, 10, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_CheckFlag', '审核', 40, 1, 1, 11, 0, '', '', 0),
    ('outxiaoshouddcx', 'F_mem', '备注', 150, 1, 1, 12, 0, '', '', 0);

-- 采购付款单查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('fkcaigoucx', 'F_code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('fkcaigoucx', 'F_makeDate', '付款日期', 80, 1, 1, 1, 0, '', '', 0),
    ('fkcaigoucx', 'F_client', '供应商', 120, 1, 1, 2, 0, '', '', 0),
    ('fkcaigoucx', 'F_Account', '付款帐户', 90, 1, 1, 3, 0, '', '', 0),
    ('fkcaigoucx', 'F_payMode', '支付方式', 70, 1, 1, 4, 0, '', '', 0),
    ('fkcaigoucx', 'F_itemName', '项目', 70, 1, 1, 5, 0, '', '', 0),
    ('fkcaigoucx', 'F_OLDcode', '原始单号', 80, 1, 1, 6, 0, '', '', 0),
    ('fkcaigoucx', 'F_totalprice', '单据金额', 90, 1, 1, 7, 2, '', '', 2),
    ('fkcaigoucx', 'F_SKprice', '付款金额', 90, 1, 1, 8, 2, '', '', 2),
    ('fkcaigoucx', 'F_empName', '经手人', 70, 1, 1, 9, 0, '', '', 0),
    ('fkcaigoucx', 'F_maker', '制单人', 60, 1, 1, 10, 0, '', '', 0),
    ('fkcaigoucx', 'F_Auditer', '审核人', 60, 1, 1, 11, 0, '', '', 0),
    ('fkcaigoucx', 'F_date', '录入日期', 80, 1, 1, 12, 0, '', '', 0),
    ('fkcaigoucx', 'F_checkFlag', '审核', 40, 1, 1, 13, 0, '', '', 0),
    ('fkcaigoucx', 'F_mem', '备注', 150, 1, 1, 14, 0, '', '', 0);

-- 销售收款单查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('SKxiaoshouCX', 'F_code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('SKxiaoshouCX', 'F_makeDate', '收款日期', 80, 1, 1, 1, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_client', '客户', 120, 1, 1, 2, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_Account', '收款帐户', 90, 1, 1, 3, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_payMode', '支付方式', 70, 1, 1, 4, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_itemName', '项目', 70, 1, 1, 5, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_OLDcode', '原始单号', 80, 1, 1, 6, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_totalprice', '单据金额', 90, 1, 1, 7, 2, '', '', 2),
    ('SKxiaoshouCX', 'F_SKprice', '收款金额', 90, 1, 1, 8, 2, '', '', 2),
    ('SKxiaoshouCX', 'F_empName', '经手人', 70, 1, 1, 9, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_maker', '制单人', 60, 1, 1, 10, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_Auditer', '审核人', 60, 1, 1, 11, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_date', '录入日期', 80, 1, 1, 12, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_checkFlag', '审核', 40, 1, 1, 13, 0, '', '', 0),
    ('SKxiaoshouCX', 'F_mem', '备注', 150, 1, 1, 14, 0, '', '', 0);

-- 采购开票查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('KPcaigouCX', 'F_code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('KPcaigouCX', 'F_MakeDate', '开票日期', 80, 1, 1, 1, 0, '', '', 0),
    ('KPcaigouCX', 'F_cltName', '供应商', 120, 1, 1, 2, 0, '', '', 0),
    ('KPcaigouCX', 'F_KPtype', '票据类型', 70, 1, 1, 3, 0, '', '', 0),
    ('KPcaigouCX', 'F_KPcode', '票据单号', 90, 1, 1, 4, 0, '', '', 0),
    ('KPcaigouCX', 'F_KPname', '开票名称', 100, 1, 1, 5, 0, '', '', 0),
    ('KPcaigouCX', 'F_totalprice', '单据金额', 90, 1, 1, 6, 2, '', '', 2),
    ('KPcaigouCX', 'F_KPprice', '开票金额', 90, 1, 1, 7, 2, '', '', 2),
    ('KPcaigouCX', 'F_KPemp', '经手人', 70, 1, 1, 8, 0, '', '', 0),
    ('KPcaigouCX', 'F_maker', '制单人', 60, 1, 1, 9, 0, '', '', 0),
    ('KPcaigouCX', 'F_Auditer', '审核人', 60, 1, 1, 10, 0, '', '', 0),
    ('KPcaigouCX', 'F_date', '录入日期', 80, 1, 1, 11, 0, '', '', 0),
    ('KPcaigouCX', 'F_checkFlag', '审核', 40, 1, 1, 12, 0, '', '', 0),
    ('KPcaigouCX', 'F_memo1', '备注', 150, 1, 1, 13, 0, '', '', 0);

-- 销售开票查询
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('KPxiaoshouCX', 'F_code', '单据编号', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('KPxiaoshouCX', 'F_MakeDate', '开票日期', 80, 1, 1, 1, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_cltName', '客户', 120, 1, 1, 2, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_KPtype', '票据类型', 70, 1, 1, 3, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_KPcode', '票据单号', 90, 1, 1, 4, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_KPname', '开票名称', 100, 1, 1, 5, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_totalprice', '单据金额', 90, 1, 1, 6, 2, '', '', 2),
    ('KPxiaoshouCX', 'F_KPprice', '开票金额', 90, 1, 1, 7, 2, '', '', 2),
    ('KPxiaoshouCX', 'F_KPemp', '经手人', 70, 1, 1, 8, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_maker', '制单人', 60, 1, 1, 9, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_Auditer', '审核人', 60, 1, 1, 10, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_date', '录入日期', 80, 1, 1, 11, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_checkFlag', '审核', 40, 1, 1, 12, 0, '', '', 0),
    ('KPxiaoshouCX', 'F_memo1', '备注', 150, 1, 1, 13, 0, '', '', 0);
