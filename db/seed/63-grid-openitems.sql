-- The open-item picker of the payment, receipt and invoice documents (one layout for its four
-- modes; the mode's own titles are shown over the stored ones).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('dlgcgdxz', 'F_code', '采购单号', 130, 1, 1, 0, 0, '', '合  计', 1),
    ('dlgcgdxz', 'F_totalprice', '采购金额', 90, 1, 1, 1, 2, '', '', 2),
    ('dlgcgdxz', 'F_yishou', '已付金额', 90, 1, 1, 2, 2, '', '', 2),
    ('dlgcgdxz', 'F_yinShou', '未付余额', 90, 1, 1, 3, 2, '', '', 2),
    ('dlgcgdxz', 'F_makeDate', '采购日期', 90, 1, 1, 4, 0, '', '', 0),
    ('dlgcgdxz', 'F_empname', '经手人', 70, 1, 1, 5, 0, '', '', 0),
    ('dlgcgdxz', 'F_depot', '采购仓库', 90, 1, 1, 6, 0, '', '', 0),
    ('dlgcgdxz', 'F_oldcode', '原始单号', 100, 1, 1, 7, 0, '', '', 0);
