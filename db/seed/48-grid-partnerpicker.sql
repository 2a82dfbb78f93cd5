-- Partner picker (单位选择): the suppliers and clients list, with the partner count in the code
-- column's footer. Without these rows its 保存当前设置 would have nothing to update.
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('dlgcltxz', 'F_Code', '编号', 80, 1, 1, 0, 0, '', '合  计', 1),
    ('dlgcltxz', 'F_Name', '名称', 160, 1, 1, 1, 0, '', '', 0),
    ('dlgcltxz', 'F_EmpName', '业务员', 80, 1, 1, 2, 0, '', '', 0),
    ('dlgcltxz', 'F_Address', '地址', 160, 1, 1, 3, 0, '', '', 0),
    ('dlgcltxz', 'F_LinkMan', '联系人', 80, 1, 1, 4, 0, '', '', 0),
    ('dlgcltxz', 'F_HandPhone', '手机', 80, 1, 1, 5, 0, '', '', 0),
    ('dlgcltxz', 'F_Fax', '传真', 80, 1, 1, 6, 0, '', '', 0),
    ('dlgcltxz', 'F_PostCode', '邮编', 80, 1, 1, 7, 0, '', '', 0),
    ('dlgcltxz', 'F_Phone', '电话', 80, 1, 1, 8, 0, '', '', 0),
    ('dlgcltxz', 'F_Mem', '备注', 160, 1, 1, 9, 0, '', '', 0);
