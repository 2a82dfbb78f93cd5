-- 供应商供货汇总统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('gyscaigoutotaltj', 'F_depot', '供应商', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('gyscaigoutotaltj', 'F_enter', '采购数量', 80, 1, 1, 1, 2, '', '', 2),
    ('gyscaigoutotaltj', 'F_enterPrice', '采购金额', 100, 1, 1, 2, 2, '', '', 2),
    ('gyscaigoutotaltj', 'F_out', '退货数量', 80, 1, 1, 3, 2, '', '', 2),
    ('gyscaigoutotaltj', 'F_outPrice', '退货金额', 100, 1, 1, 4, 2, '', '', 2),
    ('gyscaigoutotaltj', 'F_end', '实收数量', 80, 1, 1, 5, 2, '', '', 2),
    ('gyscaigoutotaltj', 'F_endprice', '实收金额', 100, 1, 1, 6, 2, '', '', 2);

-- 供应商供货明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('gyscaigoudetailtj', 'F_client', '供应商', 80, 1, 1, 0, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_makeDate', '日期', 80, 1, 1, 1, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_GoodCode', '货品编号', 80, 1, 1, 2, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_GoodName', '货品名称', 140, 1, 1, 3, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_Type', '类型', 80, 1, 1, 4, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_Spec', '规格', 80, 1, 1, 5, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_address', '产地', 80, 1, 1, 6, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_Unit', '单位', 50, 1, 1, 7, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_Amount', '数量', 80, 1, 1, 8, 2, '', '', 0),
    ('gyscaigoudetailtj', 'F_price', '单价', 80, 1, 1, 9, 2, '', '', 0),
    ('gyscaigoudetailtj', 'F_totalPrice', '金额', 100, 1, 1, 10, 2, '', '', 0),
    ('gyscaigoudetailtj', 'F_ZF1', '字符项一', 80, 0, 1, 11, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_ZF2', '字符项二', 80, 0, 1, 12, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_ZF3', '字符项三', 80, 0, 1, 13, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_ZF4', '字符项四', 80, 0, 1, 14, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_ZF5', '字符项五', 80, 0, 1, 15, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_SZ1', '数值项一', 80, 0, 1, 16, 2, '', '', 0),
    ('gyscaigoudetailtj', 'F_SZ2', '数值项二', 80, 0, 1, 17, 2, '', '', 0),
    ('gyscaigoudetailtj', 'F_SZ3', '数值项三', 80, 0, 1, 18, 2, '', '', 0),
    ('gyscaigoudetailtj', 'F_RQ1', '日期项一', 80, 0, 1, 19, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_RQ2', '日期项二', 80, 0, 1, 20, 0, '', '', 0),
    ('gyscaigoudetailtj', 'F_RQ3', '日期项三', 80, 0, 1, 21, 0, '', '', 0);

-- 客户销售汇总统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('khxiaoshoutotaltj', 'F_depot', '客    户', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('khxiaoshoutotaltj', 'F_enter', '销售数量', 80, 1, 1, 1, 2, '', '', 2),
    ('khxiaoshoutotaltj', 'F_enterPrice', '销售金额', 100, 1, 1, 2, 2, '', '', 2),
    ('khxiaoshoutotaltj', 'F_out', '退货数量', 80, 1, 1, 3, 2, '', '', 2),
    ('khxiaoshoutotaltj', 'F_outPrice', '退货金额', 100, 1, 1, 4, 2, '', '', 2),
    ('khxiaoshoutotaltj', 'F_end', '实售数量', 80, 1, 1, 5, 2, '', '', 2),
    ('khxiaoshoutotaltj', 'F_endprice', '实售金额', 100, 1, 1, 6, 2, '', '', 2);

-- 客户销售明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('khxiaoshoudetailtj', 'F_client', '客户', 80, 1, 1, 0, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_makeDate', '日期', 80, 1, 1, 1, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_GoodCode', '货品编号', 80, 1, 1, 2, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_GoodName', '货品名称', 140, 1, 1, 3, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_Type', '类型', 80, 1, 1, 4, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_Spec', '规格', 80, 1, 1, 5, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_address', '产地', 80, 1, 1, 6, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_Unit', '单位', 50, 1, 1, 7, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_Amount', '数量', 80, 1, 1, 8, 2, '', '', 0),
    ('khxiaoshoudetailtj', 'F_price', '单价', 80, 1, 1, 9, 2, '', '', 0),
    ('khxiaoshoudetailtj', 'F_totalPrice', '金额', 100, 1, 1, 10, 2, '', '', 0),
    ('khxiaoshoudetailtj', 'F_ZF1', '字符项一', 80, 0, 1, 11, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_ZF2', '字符项二', 80, 0, 1, 12, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_ZF3', '字符项三', 80, 0, 1, 13, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_ZF4', '字符项四', 80, 0, 1, 14, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_ZF5', '字符项五', 80, 0, 1, 15, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_SZ1', '数值项一', 80, 0, 1, 16, 2, '', '', 0),
    ('khxiaoshoudetailtj', 'F_SZ2', '数值项二', 80, 0, 1, 17, 2, '', '', 0),
    ('khxiaoshoudetailtj', 'F_SZ3', '数值项三', 80, 0, 1, 18, 2, '', '', 0),
    ('khxiaoshoudetailtj', 'F_RQ1', '日期项一', 80, 0, 1, 19, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_RQ2', '日期项二', 80, 0, 1, 20, 0, '', '', 0),
    ('khxiaoshoudetailtj', 'F_RQ3', '日期项三', 80, 0, 1, 21, 0, '', '', 0);

-- 业务员销售汇总统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('empxiaoshoutotaltj', 'F_depot', '业务员', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('empxiaoshoutotaltj', 'F_enter', '销售数量', 80, 1, 1, 1, 2, '', '', 2),
    ('empxiaoshoutotaltj', 'F_enterPrice', '销售金额', 100, 1, 1, 2, 2, '', '', 2),
    ('empxiaoshoutotaltj', 'F_out', '退货数量', 80, 1, 1, 3, 2, '', '', 2),
    ('empxiaoshoutotaltj', 'F_outPrice', '退货金额', 100, 1, 1, 4, 2, '', '', 2),
    ('empxiaoshoutotaltj', 'F_end', '实售数量', 80, 1, 1, 5, 2, '', '', 2),
    ('empxiaoshoutotaltj', 'F_endprice', '实售金额', 100, 1, 1, 6, 2, '', '', 2);

-- 业务员销售明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('empxiaoshoudetailtj', 'F_empName', '业务员', 80, 1, 1, 0, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_makeDate', '日期', 80, 1, 1, 1, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_GoodCode', '货品编号', 80, 1, 1, 2, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_GoodName', '货品名称', 140, 1, 1, 3, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_Type', '类型', 80, 1, 1, 4, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_Spec', '规格', 80, 1, 1, 5, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_address', '产地', 80, 1, 1, 6, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_Unit', '单位', 50, 1, 1, 7, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_Amount', '数量', 80, 1, 1, 8, 2, '', '', 0),
    ('empxiaoshoudetailtj', 'F_price', '单价', 80, 1, 1, 9, 2, '', '', 0),
    ('empxiaoshoudetailtj', 'F_totalPrice', '金额', 100, 1, 1, 10, 2, '', '', 0),
    ('empxiaoshoudetailtj', 'F_ZF1', '字符项一', 80, 0, 1, 11, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_ZF2', '字符项二', 80, 0, 1, 12, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_ZF3', '字符项三', 80, 0, 1, 13, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_ZF4', '字符项四', 80, 0, 1, 14, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_ZF5', '字符项五', 80, 0, 1, 15, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_SZ1', '数值项一', 80, 0, 1, 16, 2, '', '', 0),
    ('empxiaoshoudetailtj', 'F_SZ2', '数值项二', 80, 0, 1, 17, 2, '', '', 0),
    ('empxiaoshoudetailtj', 'F_SZ3', '数值项三', 80, 0, 1, 18, 2, '', '', 0),
    ('empxiaoshoudetailtj', 'F_RQ1', '日期项一', 80, 0, 1, 19, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_RQ2', '日期项二', 80, 0, 1, 20, 0, '', '', 0),
    ('empxiaoshoudetailtj', 'F_RQ3', '日期项三', 80, 0, 1, 21, 0, '', '', 0);

-- 货品采购汇总统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('hpcaigoutotaltj', 'F_goodcode', '货品编号', 80, 1, 1, 0, 0, '', '', 0),
    ('hpcaigoutotaltj', 'F_goodname', '货品名称', 140, 1, 1, 1, 0, '', '', 0),
    ('hpcaigoutotaltj', 'F_type', '类型', 80, 1, 1, 2, 0, '', '', 0),
    ('hpcaigoutotaltj', 'F_spec', '规格', 80, 1, 1, 3, 0, '', '', 0),
    ('hpcaigoutotaltj', 'F_address', '产地', 80, 1, 1, 4, 0, '', '', 0),
    ('hpcaigoutotaltj', 'F_unit', '单位', 50, 1, 1, 5, 0, '', '', 0),
    ('hpcaigoutotaltj', 'F_amount', '数量', 80, 1, 1, 6, 2, '', '', 0),
    ('hpcaigoutotaltj', 'F_price', '平均单价', 80, 1, 1, 7, 2, '', '', 0),
    ('hpcaigoutotaltj', 'F_totalprice', '金额', 100, 1, 1, 8, 2, '', '', 0);

-- 货品采购汇总统计 (second grid: per partner or salesman)
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('hpcaigoutotaltj1', 'F_name', '供应商', 120, 1, 1, 0, 0, '', '', 0),
    ('hpcaigoutotaltj1', 'F_amount', '数量', 80, 1, 1, 1, 2, '', '', 0),
    ('hpcaigoutotaltj1', 'F_price', '平均单价', 80, 1, 1, 2, 2, '', '', 0),
    ('hpcaigoutotaltj1', 'F_totalprice', '金额', 100, 1, 1, 3, 2, '', '', 0);

-- 货品采购明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('hpcaigoudetailtj', 'F_client', '供应商', 80, 1, 1, 0, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_Code', '单据编号', 120, 1, 1, 1, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_makeDate', '制单日期', 80, 1, 1, 2, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_Oldcode', '原始单号', 80, 1, 1, 3, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_depot', '仓库', 80, 1, 1, 4, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_empName', '经手人', 80, 1, 1, 5, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_JHcode', '计划单号', 120, 1, 1, 6, 0, '', '', 0),
    ('hpcaigoudetailtj', 'm_flag', '单据类型', 80, 1, 1, 7, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_GoodCode', '货品编号', 80, 1, 1, 8, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_GoodName', '货品名称', 140, 1, 1, 9, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_Type', '类型', 80, 1, 1, 10, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_Spec', '规格', 80, 1, 1, 11, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_Unit', '单位', 50, 1, 1, 12, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_address', '产地', 80, 1, 1, 13, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_Price', '单价', 80, 1, 1, 14, 2, '', '', 0),
    ('hpcaigoudetailtj', 'F_Amount', '数量', 80, 1, 1, 15, 2, '', '', 0),
    ('hpcaigoudetailtj', 'F_totalPrice', '金额', 100, 1, 1, 16, 2, '', '', 0),
    ('hpcaigoudetailtj', 'F_Mem', '备注', 120, 1, 1, 17, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_ZF1', '字符项一', 80, 0, 1, 18, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_ZF2', '字符项二', 80, 0, 1, 19, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_ZF3', '字符项三', 80, 0, 1, 20, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_ZF4', '字符项四', 80, 0, 1, 21, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_ZF5', '字符项五', 80, 0, 1, 22, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_SZ1', '数值项一', 80, 0, 1, 23, 2, '', '', 0),
    ('hpcaigoudetailtj', 'F_SZ2', '数值项二', 80, 0, 1, 24, 2, '', '', 0),
    ('hpcaigoudetailtj', 'F_SZ3', '数值项三', 80, 0, 1, 25, 2, '', '', 0),
    ('hpcaigoudetailtj', 'F_RQ1', '日期项一', 80, 0, 1, 26, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_RQ2', '日期项二', 80, 0, 1, 27, 0, '', '', 0),
    ('hpcaigoudetailtj', 'F_RQ3', '日期项三', 80, 0, 1, 28, 0, '', '', 0);

-- 商品销售汇总统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('hpxiaoshoutotaltj', 'F_goodcode', '货品编号', 80, 1, 1, 0, 0, '', '', 0),
    ('hpxiaoshoutotaltj', 'F_goodname', '货品名称', 140, 1, 1, 1, 0, '', '', 0),
    ('hpxiaoshoutotaltj', 'F_type', '类型', 80, 1, 1, 2, 0, '', '', 0),
    ('hpxiaoshoutotaltj', 'F_spec', '规格', 80, 1, 1, 3, 0, '', '', 0),
    ('hpxiaoshoutotaltj', 'F_address', '产地', 80, 1, 1, 4, 0, '', '', 0),
    ('hpxiaoshoutotaltj', 'F_unit', '单位', 50, 1, 1, 5, 0, '', '', 0),
    ('hpxiaoshoutotaltj', 'F_amount', '数量', 80, 1, 1, 6, 2, '', '', 0),
    ('hpxiaoshoutotaltj', 'F_price', '平均单价', 80, 1, 1, 7, 2, '', '', 0),
    ('hpxiaoshoutotaltj', 'F_totalprice', '金额', 100, 1, 1, 8, 2, '', '', 0);

-- 商品销售汇总统计 (second grid: per partner or salesman)
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('hpxiaoshoutotaltj1', 'F_name', '客  户', 120, 1, 1, 0, 0, '', '', 0),
    ('hpxiaoshoutotaltj1', 'F_amount', '数量', 80, 1, 1, 1, 2, '', '', 0),
    ('hpxiaoshoutotaltj1', 'F_price', '平均单价', 80, 1, 1, 2, 2, '', '', 0),
    ('hpxiaoshoutotaltj1', 'F_totalprice', '金额', 100, 1, 1, 3, 2, '', '', 0);

-- 货品销售明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('hpxiaoshoudetailtj', 'F_Code', '单据编号', 120, 1, 1, 0, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_makeDate', '制单日期', 80, 1, 1, 1, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_client', '客户', 80, 1, 1, 2, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_Oldcode', '原始单号', 80, 1, 1, 3, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_depot', '仓库', 80, 1, 1, 4, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_empName', '经手人', 80, 1, 1, 5, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_JHcode', '计划单号', 120, 1, 1, 6, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'm_flag', '单据类型', 80, 1, 1, 7, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_GoodCode', '货品编号', 80, 1, 1, 8, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_GoodName', '货品名称', 140, 1, 1, 9, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_Type', '类型', 80, 1, 1, 10, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_Spec', '规格', 80, 1, 1, 11, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_Unit', '单位', 50, 1, 1, 12, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_address', '产地', 80, 1, 1, 13, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_Price', '单价', 80, 1, 1, 14, 2, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_Amount', '数量', 80, 1, 1, 15, 2, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_totalPrice', '金额', 100, 1, 1, 16, 2, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_Mem', '备注', 120, 1, 1, 17, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_ZF1', '字符项一', 80, 0, 1, 18, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_ZF2', '字符项二', 80, 0, 1, 19, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_ZF3', '字符项三', 80, 0, 1, 20, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_ZF4', '字符项四', 80, 0, 1, 21, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_ZF5', '字符项五', 80, 0, 1, 22, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_SZ1', '数值项一', 80, 0, 1, 23, 2, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_SZ2', '数值项二', 80, 0, 1, 24, 2, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_SZ3', '数值项三', 80, 0, 1, 25, 2, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_RQ1', '日期项一', 80, 0, 1, 26, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_RQ2', '日期项二', 80, 0, 1, 27, 0, '', '', 0),
    ('hpxiaoshoudetailtj', 'F_RQ3', '日期项三', 80, 0, 1, 28, 0, '', '', 0);

-- 委托加工汇总统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('WeituoTotalTJ', 'F_client', '加工单位', 80, 1, 1, 0, 0, '', '', 0),
    ('WeituoTotalTJ', 'F_depot', '仓库', 80, 1, 1, 1, 0, '', '', 0),
    ('WeituoTotalTJ', 'F_empName', '业务员', 80, 1, 1, 2, 0, '', '', 0),
    ('WeituoTotalTJ', 'F_GoodCode', '货品编号', 80, 1, 1, 3, 0, '', '', 0),
    ('WeituoTotalTJ', 'F_GoodName', '货品名称', 140, 1, 1, 4, 0, '', '', 0),
    ('WeituoTotalTJ', 'F_Type', '类型', 80, 1, 1, 5, 0, '', '', 0),
    ('WeituoTotalTJ', 'F_Spec', '规格', 80, 1, 1, 6, 0, '', '', 0),
    ('WeituoTotalTJ', 'F_Unit', '单位', 50, 1, 1, 7, 0, '', '', 0),
    ('WeituoTotalTJ', 'F_Amount', '数量', 80, 1, 1, 8, 2, '', '', 2),
    ('WeituoTotalTJ', 'F_price', '单价', 80, 1, 1, 9, 2, '', '', 0),
    ('WeituoTotalTJ', 'F_totalPrice', '金额', 100, 1, 1, 10, 2, '', '', 2);

-- 委托加工明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('WeituoDetailTJ', 'F_Code', '单据编号', 120, 1, 1, 0, 0, '', '合  计', 1),
    ('WeituoDetailTJ', 'F_makeDate', '开单日期', 80, 1, 1, 1, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_depot', '仓库', 80, 1, 1, 2, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_empName', '业务员', 80, 1, 1, 3, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_client', '加工单位', 80, 1, 1, 4, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_Oldcode', '原始单号', 80, 1, 1, 5, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_JHdate', '交货日期', 80, 1, 1, 6, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_GoodCode', '货品编号', 80, 1, 1, 7, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_GoodName', '货品名称', 140, 1, 1, 8, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_Type', '类型', 80, 1, 1, 9, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_Spec', '规格', 80, 1, 1, 10, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_Unit', '单位', 50, 1, 1, 11, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_Amount', '数量', 80, 1, 1, 12, 2, '', '', 2),
    ('WeituoDetailTJ', 'F_Price', '单价', 80, 1, 1, 13, 2, '', '', 0),
    ('WeituoDetailTJ', 'F_totalPrice', '金额', 100, 1, 1, 14, 2, '', '', 2),
    ('WeituoDetailTJ', 'F_Mem', '备注', 120, 1, 1, 15, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_ZF1', '字符项一', 80, 0, 1, 16, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_ZF2', '字符项二', 80, 0, 1, 17, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_ZF3', '字符项三', 80, 0, 1, 18, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_ZF4', '字符项四', 80, 0, 1, 19, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_ZF5', '字符项五', 80, 0, 1, 20, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_SZ1', '数值项一', 80, 0, 1, 21, 2, '', '', 0),
    ('WeituoDetailTJ', 'F_SZ2', '数值项二', 80, 0, 1, 22, 2, '', '', 0),
    ('WeituoDetailTJ', 'F_SZ3', '数值项三', 80, 0, 1, 23, 2, '', '', 0),
    ('WeituoDetailTJ', 'F_RQ1', '日期项一', 80, 0, 1, 24, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_RQ2', '日期项二', 80, 0, 1, 25, 0, '', '', 0),
    ('WeituoDetailTJ', 'F_RQ3', '日期项三', 80, 0, 1, 26, 0, '', '', 0);

-- 代加工汇总统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('DaigongTotalTJ', 'F_client', '客户', 80, 1, 1, 0, 0, '', '', 0),
    ('DaigongTotalTJ', 'F_depot', '仓库', 80, 1, 1, 1, 0, '', '', 0),
    ('DaigongTotalTJ', 'F_empName', '业务员', 80, 1, 1, 2, 0, '', '', 0),
    ('DaigongTotalTJ', 'F_GoodCode', '货品编号', 80, 1, 1, 3, 0, '', '', 0),
    ('DaigongTotalTJ', 'F_GoodName', '货品名称', 140, 1, 1, 4, 0, '', '', 0),
    ('DaigongTotalTJ', 'F_Type', '类型', 80, 1, 1, 5, 0, '', '', 0),
    ('DaigongTotalTJ', 'F_Spec', '规格', 80, 1, 1, 6, 0, '', '', 0),
    ('DaigongTotalTJ', 'F_Unit', '单位', 50, 1, 1, 7, 0, '', '', 0),
    ('DaigongTotalTJ', 'F_Amount', '数量', 80, 1, 1, 8, 2, '', '', 2),
    ('DaigongTotalTJ', 'F_price', '单价', 80, 1, 1, 9, 2, '', '', 0),
    ('DaigongTotalTJ', 'F_totalPrice', '金额', 100, 1, 1, 10, 2, '', '', 2);

-- 代加工明细统计
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('DaigongDetailTJ', 'F_Code', '单据编号', 120, 1, 1, 0, 0, '', '合  计', 1),
    ('DaigongDetailTJ', 'F_makeDate', '开单日期', 80, 1, 1, 1, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_depot', '仓库', 80, 1, 1, 2, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_empName', '业务员', 80, 1, 1, 3, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_client', '客户', 80, 1, 1, 4, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_Oldcode', '原始单号', 80, 1, 1, 5, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_JHdate', '交货日期', 80, 1, 1, 6, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_GoodCode', '货品编号', 80, 1, 1, 7, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_GoodName', '货品名称', 140, 1, 1, 8, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_Type', '类型', 80, 1, 1, 9, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_Spec', '规格', 80, 1, 1, 10, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_Unit', '单位', 50, 1, 1, 11, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_Amount', '数量', 80, 1, 1, 12, 2, '', '', 2),
    ('DaigongDetailTJ', 'F_Price', '单价', 80, 1, 1, 13, 2, '', '', 0),
    ('DaigongDetailTJ', 'F_totalPrice', '金额', 100, 1, 1, 14, 2, '', '', 2),
    ('DaigongDetailTJ', 'F_Mem', '备注', 120, 1, 1, 15, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_ZF1', '字符项一', 80, 0, 1, 16, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_ZF2', '字符项二', 80, 0, 1, 17, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_ZF3', '字符项三', 80, 0, 1, 18, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_ZF4', '字符项四', 80, 0, 1, 19, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_ZF5', '字符项五', 80, 0, 1, 20, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_SZ1', '数值项一', 80, 0, 1, 21, 2, '', '', 0),
    ('DaigongDetailTJ', 'F_SZ2', '数值项二', 80, 0, 1, 22, 2, '', '', 0),
    ('DaigongDetailTJ', 'F_SZ3', '数值项三', 80, 0, 1, 23, 2, '', '', 0),
    ('DaigongDetailTJ', 'F_RQ1', '日期项一', 80, 0, 1, 24, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_RQ2', '日期项二', 80, 0, 1, 25, 0, '', '', 0),
    ('DaigongDetailTJ', 'F_RQ3', '日期项三', 80, 0, 1, 26, 0, '', '', 0);
