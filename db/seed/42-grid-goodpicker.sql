-- Goods picker (货品选择): the goods list in the picker's own order, with the goods count in the
-- code column's footer; the custom fields are hidden until the options dialog names them.
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('dlggoodxz', 'F_Code', '货品编码', 90, 1, 1, 0, 0, '', '合  计', 1),
    ('dlggoodxz', 'F_Name', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('dlggoodxz', 'F_Type', '类型', 110, 1, 1, 2, 0, '', '', 0),
    ('dlggoodxz', 'F_Spec', '规格', 90, 1, 1, 3, 0, '', '', 0),
    ('dlggoodxz', 'F_Address', '产地', 80, 1, 1, 4, 0, '', '', 0),
    ('dlggoodxz', 'F_Unit', '单位', 50, 1, 1, 5, 1, '', '', 0),
    ('dlggoodxz', 'F_EnterPrice', '成本单价', 80, 1, 1, 6, 2, '', '', 0),
    ('dlggoodxz', 'F_SalePrice', '销售单价', 80, 1, 1, 7, 2, '', '', 0),
    ('dlggoodxz', 'F_Mem', '备注', 140, 1, 1, 8, 0, '', '', 0),
    ('dlggoodxz', 'F_ZF1', '字符项一', 80, 0, 1, 9, 0, '', '', 0),
    ('dlggoodxz', 'F_ZF2', '字符项二', 80, 0, 1, 10, 0, '', '', 0),
    ('dlggoodxz', 'F_ZF3', '字符项三', 80, 0, 1, 11, 0, '', '', 0),
    ('dlggoodxz', 'F_ZF4', '字符项四', 80, 0, 1, 12, 0, '', '', 0),
    ('dlggoodxz', 'F_ZF5', '字符项五', 80, 0, 1, 13, 0, '', '', 0),
    ('dlggoodxz', 'F_SZ1', '数值项一', 80, 0, 1, 14, 2, '', '', 0),
    ('dlggoodxz', 'F_SZ2', '数值项二', 80, 0, 1, 15, 2, '', '', 0),
    ('dlggoodxz', 'F_SZ3', '数值项三', 80, 0, 1, 16, 2, '', '', 0),
    ('dlggoodxz', 'F_RQ1', '日期项一', 90, 0, 1, 17, 0, '', '', 0),
    ('dlggoodxz', 'F_RQ2', '日期项二', 90, 0, 1, 18, 0, '', '', 0),
    ('dlggoodxz', 'F_RQ3', '日期项三', 90, 0, 1, 19, 0, '', '', 0);
