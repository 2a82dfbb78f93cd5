-- Account list (帐户资料管理): the opening balances are summed.
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('accountgl', 'F_Code', '帐户编码', 70, 1, 1, 0, 0, '', '合  计', 1),
    ('accountgl', 'F_Name', '帐户名称', 140, 1, 1, 1, 0, '', '', 0),
    ('accountgl', 'F_Account', '银行帐户', 160, 1, 1, 2, 0, '', '', 0),
    ('accountgl', 'F_BegPrice', '初始金额', 100, 1, 1, 3, 2, '', '', 2),
    ('accountgl', 'F_Fzr', '户  名', 100, 1, 1, 4, 0, '', '', 0),
    ('accountgl', 'F_Mem', '备注', 160, 1, 1, 5, 0, '', '', 0);

-- Depot list (仓库资料管理).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('depotgl', 'F_code', '编号', 70, 1, 1, 0, 0, '', '', 0),
    ('depotgl', 'F_name', '名称', 140, 1, 1, 1, 0, '', '', 0),
    ('depotgl', 'F_empName', '负责人', 80, 1, 1, 2, 0, '', '', 0),
    ('depotgl', 'F_phone', '联系电话', 110, 1, 1, 3, 0, '', '', 0),
    ('depotgl', 'F_address', '仓库地址', 200, 1, 1, 4, 0, '', '', 0),
    ('depotgl', 'F_memo1', '备注', 160, 1, 1, 5, 0, '', '', 0);

-- Employee list (员工资料管理).
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('empman', 'F_Code', '编码', 80, 1, 1, 0, 0, '', '', 0),
    ('empman', 'F_Name', '姓名', 90, 1, 1, 1, 0, '', '', 0),
    ('empman', 'F_Sex', '性别', 50, 1, 1, 2, 1, '', '', 0),
    ('empman', 'F_Dept', '部门', 100, 1, 1, 3, 0, '', '', 0),
    ('empman', 'F_Duty', '职务', 100, 1, 1, 4, 0, '', '', 0),
    ('empman', 'F_Phone', '联系电话', 120, 1, 1, 5, 0, '', '', 0),
    ('empman', 'F_Mem', '备注', 200, 1, 1, 6, 0, '', '', 0);
