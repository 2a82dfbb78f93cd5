-- Goods editor, opening stock per depot: the depot and the amount cannot be typed; quantity and
-- amount are summed.
INSERT INTO cfg_Grid (F_name, F_fieldname, F_Caption, F_Width, F_Visible, F_ReadOnly, F_Order,
                      F_Alignment, F_DisplayFormat, F_FooterValue, F_FooterType) VALUES
    ('goodedit', 'F_Depot', '仓    库', 120, 1, 1, 0, 0, '', '合    计', 1),
    ('goodedit', 'F_Amount', '期初数量', 90, 1, 0, 1, 2, '', '', 2),
    ('goodedit', 'F_Price', '成本单价', 90, 1, 0, 2, 2, '', '', 0),
    ('goodedit', 'F_totalPrice', '金额', 100, 1, 1, 3, 2, '', '', 2);
