-- Line grids of the processing documents: materials to an outside processor and goods back,
-- a client's materials in and the processed goods back to the client. Quantity, price and memo
-- are typed; the amount follows from them; the goods copies are read-only; F_JHcode names the
-- document a line answers. Below them the lists of the two outstanding-line pickers.

-- 委托加工出库管理
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('outweituodept', 'F_GoodCode', '货品编号', 90, 1, 0, 0, 0, '', '合  计', 1),
    ('outweituodept', 'F_GoodName', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('outweituodept', 'F_Type', '货品类别', 90, 1, 1, 2, 0, '', '', 0),
    ('outweituodept', 'F_Spec', '规格型号', 90, 1, 1, 3, 0, '', '', 0),
    ('outweituodept', 'F_Unit', '单位', 50, 1, 1, 4, 1, '', '', 0),
    ('outweituodept', 'F_Amount', '数量', 70, 1, 0, 5, 2, '', '', 2),
    ('outweituodept', 'F_Price', '单价', 80, 1, 0, 6, 2, '', '', 0),
    ('outweituodept', 'F_TotalPrice', '金额', 90, 1, 1, 7, 2, '', '', 2),
    ('outweituodept', 'F_Address', '产地', 80, 0, 1, 8, 0, '', '', 0),
    ('outweituodept', 'F_TMcode', '条码', 100, 0, 1, 9, 0, '', '', 0),
    ('outweituodept', 'F_Mem', '备注', 140, 1, 0, 10, 0, '', '', 0),
    ('outweituodept', 'F_JHcode', '加工单号', 120, 1, 1, 22, 0, '', '', 0),
    ('outweituodept', 'F_ZF1', '字符项一', 80, 0, 0, 11, 0, '', '', 0),
    ('outweituodept', 'F_ZF2', '字符项二', 80, 0, 0, 12, 0, '', '', 0),
    ('outweituodept', 'F_ZF3', '字符项三', 80, 0, 0, 13, 0, '', '', 0),
    ('outweituodept', 'F_ZF4', '字符项四', 80, 0, 0, 14, 0, '', '', 0),
    ('outweituodept', 'F_ZF5', '字符项五', 80, 0, 0, 15, 0, '', '', 0),
    ('outweituodept', 'F_SZ1', '数值项一', 80, 0, 0, 16, 2, '', '', 0),
    ('outweituodept', 'F_SZ2', '数值项二', 80, 0, 0, 17, 2, '', '', 0),
    ('outweituodept', 'F_SZ3', '数值项三', 80, 0, 0, 18, 2, '', '', 0),
    ('outweituodept', 'F_RQ1', '日期项一', 90, 0, 0, 19, 0, '', '', 0),
    ('outweituodept', 'F_RQ2', '日期项二', 90, 0, 0, 20, 0, '', '', 0),
    ('outweituodept', 'F_RQ3', '日期项三', 90, 0, 0, 21, 0, '', '', 0);

-- 委托加工入库管理
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('inweituodept', 'F_GoodCode', '货品编号', 90, 1, 0, 0, 0, '', '合  计', 1),
    ('inweituodept', 'F_GoodName', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('inweituodept', 'F_Type', '货品类别', 90, 1, 1, 2, 0, '', '', 0),
    ('inweituodept', 'F_Spec', '规格型号', 90, 1, 1, 3, 0, '', '', 0),
    ('inweituodept', 'F_Unit', '单位', 50, 1, 1, 4, 1, '', '', 0),
    ('inweituodept', 'F_Amount', '数量', 70, 1, 0, 5, 2, '', '', 2),
    ('inweituodept', 'F_Price', '单价', 80, 1, 0, 6, 2, '', '', 0),
    ('inweituodept', 'F_TotalPrice', '金额', 90, 1, 1, 7, 2, '', '', 2),
    ('inweituodept', 'F_Address', '产地', 80, 0, 1, 8, 0, '', '', 0),
    ('inweituodept', 'F_TMcode', '条码', 100, 0, 1, 9, 0, '', '', 0),
    ('inweituodept', 'F_Mem', '备注', 140, 1, 0, 10, 0, '', '', 0),
    ('inweituodept', 'F_JHcode', '加工单号', 120, 1, 1, 22, 0, '', '', 0),
    ('inweituodept', 'F_ZF1', '字符项一', 80, 0, 0, 11, 0, '', '', 0),
    ('inweituodept', 'F_ZF2', '字符项二', 80, 0, 0, 12, 0, '', '', 0),
    ('inweituodept', 'F_ZF3', '字符项三', 80, 0, 0, 13, 0, '', '', 0),
    ('inweituodept', 'F_ZF4', '字符项四', 80, 0, 0, 14, 0, '', '', 0),
    ('inweituodept', 'F_ZF5', '字符项五', 80, 0, 0, 15, 0, '', '', 0),
    ('inweituodept', 'F_SZ1', '数值项一', 80, 0, 0, 16, 2, '', '', 0),
    ('inweituodept', 'F_SZ2', '数值项二', 80, 0, 0, 17, 2, '', '', 0),
    ('inweituodept', 'F_SZ3', '数值项三', 80, 0, 0, 18, 2, '', '', 0),
    ('inweituodept', 'F_RQ1', '日期项一', 90, 0, 0, 19, 0, '', '', 0),
    ('inweituodept', 'F_RQ2', '日期项二', 90, 0, 0, 20, 0, '', '', 0),
    ('inweituodept', 'F_RQ3', '日期项三', 90, 0, 0, 21, 0, '', '', 0);

-- 外协代加工入库管理
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('indaigongdept', 'F_GoodCode', '货品编号', 90, 1, 0, 0, 0, '', '合  计', 1),
    ('indaigongdept', 'F_GoodName', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('indaigongdept', 'F_Type', '货品类别', 90, 1, 1, 2, 0, '', '', 0),
    ('indaigongdept', 'F_Spec', '规格型号', 90, 1, 1, 3, 0, '', '', 0),
    ('indaigongdept', 'F_Unit', '单位', 50, 1, 1, 4, 1, '', '', 0),
    ('indaigongdept', 'F_Amount', '数量', 70, 1, 0, 5, 2, '', '', 2),
    ('indaigongdept', 'F_Price', '单价', 80, 1, 0, 6, 2, '', '', 0),
    ('indaigongdept', 'F_TotalPrice', '金额', 90, 1, 1, 7, 2, '', '', 2),
    ('indaigongdept', 'F_Address', '产地', 80, 0, 1, 8, 0, '', '', 0),
    ('indaigongdept', 'F_TMcode', '条码', 100, 0, 1, 9, 0, '', '', 0),
    ('indaigongdept', 'F_Mem', '备注', 140, 1, 0, 10, 0, '', '', 0),
    ('indaigongdept', 'F_JHcode', '加工单号', 120, 1, 1, 22, 0, '', '', 0),
    ('indaigongdept', 'F_ZF1', '字符项一', 80, 0, 0, 11, 0, '', '', 0),
    ('indaigongdept', 'F_ZF2', '字符项二', 80, 0, 0, 12, 0, '', '', 0),
    ('indaigongdept', 'F_ZF3', '字符项三', 80, 0, 0, 13, 0, '', '', 0),
    ('indaigongdept', 'F_ZF4', '字符项四', 80, 0, 0, 14, 0, '', '', 0),
    ('indaigongdept', 'F_ZF5', '字符项五', 80, 0, 0, 15, 0, '', '', 0),
    ('indaigongdept', 'F_SZ1', '数值项一', 80, 0, 0, 16, 2, '', '', 0),
    ('indaigongdept', 'F_SZ2', '数值项二', 80, 0, 0, 17, 2, '', '', 0),
    ('indaigongdept', 'F_SZ3', '数值项三', 80, 0, 0, 18, 2, '', '', 0),
    ('indaigongdept', 'F_RQ1', '日期项一', 90, 0, 0, 19, 0, '', '', 0),
    ('indaigongdept', 'F_RQ2', '日期项二', 90, 0, 0, 20, 0, '', '', 0),
    ('indaigongdept', 'F_RQ3', '日期项三', 90, 0, 0, 21, 0, '', '', 0);

-- 外协代加工出库管理
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('outdaigongdept', 'F_GoodCode', '货品编号', 90, 1, 0, 0, 0, '', '合  计', 1),
    ('outdaigongdept', 'F_GoodName', '货品名称', 150, 1, 1, 1, 0, '', '', 0),
    ('outdaigongdept', 'F_Type', '货品类别', 90, 1, 1, 2, 0, '', '', 0),
    ('outdaigongdept', 'F_Spec', '规格型号', 90, 1, 1, 3, 0, '', '', 0),
    ('outdaigongdept', 'F_Unit', '单位', 50, 1, 1, 4, 1, '', '', 0),
    ('outdaigongdept', 'F_Amount', '数量', 70, 1, 0, 5, 2, '', '', 2),
    ('outdaigongdept', 'F_Price', '单价', 80, 1, 0, 6, 2, '', '', 0),
    ('outdaigongdept', 'F_TotalPrice', '金额', 90, 1, 1, 7, 2, '', '', 2),
    ('outdaigongdept', 'F_Address', '产地', 80, 0, 1, 8, 0, '', '', 0),
    ('outdaigongdept', 'F_TMcode', '条码', 100, 0, 1, 9, 0, '', '', 0),
    ('outdaigongdept', 'F_Mem', '备注', 140, 1, 0, 10, 0, '', '', 0),
    ('outdaigongdept', 'F_JHcode', '加工单号', 120, 1, 1, 22, 0, '', '', 0),
    ('outdaigongdept', 'F_ZF1', '字符项一', 80, 0, 0, 11, 0, '', '', 0),
    ('outdaigongdept', 'F_ZF2', '字符项二', 80, 0, 0, 12, 0, '', '', 0),
    ('outdaigongdept', 'F_ZF3', '字符项三', 80, 0, 0, 13, 0, '', '', 0),
    ('outdaigongdept', 'F_ZF4', '字符项四', 80, 0, 0, 14, 0, '', '', 0),
    ('outdaigongdept', 'F_ZF5', '字符项五', 80, 0, 0, 15, 0, '', '', 0),
    ('outdaigongdept', 'F_SZ1', '数值项一', 80, 0, 0, 16, 2, '', '', 0),
    ('outdaigongdept', 'F_SZ2', '数值项二', 80, 0, 0, 17, 2, '', '', 0),
    ('outdaigongdept', 'F_SZ3', '数值项三', 80, 0, 0, 18, 2, '', '', 0),
    ('outdaigongdept', 'F_RQ1', '日期项一', 90, 0, 0, 19, 0, '', '', 0),
    ('outdaigongdept', 'F_RQ2', '日期项二', 90, 0, 0, 20, 0, '', '', 0),
    ('outdaigongdept', 'F_RQ3', '日期项三', 90, 0, 0, 21, 0, '', '', 0);

-- 委托出库货品选择
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('dlgwtjgxz', 'F_OLDcode', '加工单号', 120, 1, 1, 0, 0, '', '合  计', 1),
    ('dlgwtjgxz', 'F_code', '货品编码', 90, 1, 1, 1, 0, '', '', 0),
    ('dlgwtjgxz', 'F_name', '货品名称', 150, 1, 1, 2, 0, '', '', 0),
    ('dlgwtjgxz', 'F_type', '货品类型', 90, 1, 1, 3, 0, '', '', 0),
    ('dlgwtjgxz', 'F_spec', '规格', 80, 1, 1, 4, 0, '', '', 0),
    ('dlgwtjgxz', 'F_unit', '单位', 50, 0, 1, 5, 1, '', '', 0),
    ('dlgwtjgxz', 'F_yinWG', '应加工数量', 80, 1, 1, 6, 2, '', '', 2),
    ('dlgwtjgxz', 'F_yiWG', '已完成数', 80, 1, 1, 7, 2, '', '', 2),
    ('dlgwtjgxz', 'F_weiWG', '未完成数', 80, 1, 1, 8, 2, '', '', 2);

-- 代工入库货品选择
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('dlgdgrkxz', 'F_OLDcode', '加工单号', 120, 1, 1, 0, 0, '', '合  计', 1),
    ('dlgdgrkxz', 'F_code', '货品编码', 90, 1, 1, 1, 0, '', '', 0),
    ('dlgdgrkxz', 'F_name', '货品名称', 150, 1, 1, 2, 0, '', '', 0),
    ('dlgdgrkxz', 'F_type', '货品类型', 90, 1, 1, 3, 0, '', '', 0),
    ('dlgdgrkxz', 'F_spec', '规格', 80, 1, 1, 4, 0, '', '', 0),
    ('dlgdgrkxz', 'F_unit', '单位', 50, 0, 1, 5, 1, '', '', 0),
    ('dlgdgrkxz', 'F_yinWG', '应加工数量', 80, 1, 1, 6, 2, '', '', 2),
    ('dlgdgrkxz', 'F_yiWG', '已完成数', 80, 1, 1, 7, 2, '', '', 2),
    ('dlgdgrkxz', 'F_weiWG', '未完成数', 80, 1, 1, 8, 2, '', '', 2);
