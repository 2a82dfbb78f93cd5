#!/usr/bin/python3
"""Writes the sample workbooks the import wizard offers (needs python3-xlwt).

Run from this folder: /usr/bin/python3 make_samples.py (the system Python, where Debian puts xlwt)
The headers are the default workbook columns of db/seed/30-import.sql.
"""
import datetime

import xlwt

DATE = xlwt.easyxf(num_format_str="YYYY-MM-DD")


def write(name, sheet_name, titles, rows):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet(sheet_name)
    bold = xlwt.easyxf("font: bold on")
    for c, title in enumerate(titles):
        sheet.write(0, c, title, bold)
        sheet.col(c).width = 256 * max(10, 2 * len(title) + 2)
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row):
            if value is None:
                continue
            if isinstance(value, datetime.date):
                sheet.write(r, c, value, DATE)
            else:
                sheet.write(r, c, value)
    book.save(name)


CUSTOM = ["字符项一", "字符项二", "字符项三", "字符项四", "字符项五", "数值项一", "数值项二",
          "数值项三", "日期项一", "日期项二", "日期项三"]


def goods():
    titles = ["货品编号", "货品名称", "货品类型", "规格型号", "单位", "条形码", "产地", "进货价",
              "销售价", "期初数量", "库存上限", "库存下限", "默认仓库", "备注"] + CUSTOM
    rows = [
        ["SP0001", "联想扬天M4000台式机", "\\\\电脑\\台式机", "i5/8G/512G", "台", "6901234500011",
         "北京", 3200, 3899, 12, 50, 5, "总仓", "含键鼠", "联想", None, None, None, None, 3, 0, 0,
         datetime.date(2026, 1, 1)],
        ["SP0002", "惠普LaserJet打印机", "\\\\办公设备\\打印机", "M1136", "台", "6901234500028",
         "上海", 980, 1280, 6, 30, 2, "总仓", None],
        ["SP0003", "得力A4复印纸", "\\\\办公耗材\\纸张", "70g 500张/包", "包", "6901234500035",
         "宁波", 18.5, 25, 200, 1000, 50, "总仓", "整箱10包"],
        ["SP0004", "晨光中性笔", "\\\\办公耗材\\文具", "0.5mm 黑色", "支", "6901234500042",
         "上海", 0.85, 1.5, 1500, 5000, 300, "总仓", None],
        ["SP0005", "罗技无线鼠标", "\\\\电脑\\配件", "M185", "个", "6901234500059", "苏州", 45,
         69, 80, 200, 20, "总仓", None],
    ]
    write("sample1.xls", "货品资料", titles, rows)


PARTNER_TITLES = ["编号", "名称", "类别", "联系人", "电话", "手机", "传真", "地址", "邮编",
                  "期初欠款", "期初未开票金额", "开户银行", "银行帐号", "税号", "网址", "电子邮件",
                  "法人代表", "业务员", "备注"]


def clients():
    rows = [
        ["KH001", "华联超市有限公司", "零售", "王建国", "021-55667788", "13801234567",
         "021-55667789", "上海市普陀区长寿路88号", "200060", 12500, 0, "工商银行长寿路支行",
         "1001234509876543210", "91310107MA1G8XXX1", "www.hualian.example", "wangjg@hualian.example",
         "李明", "张伟", None],
        ["KH002", "宏远贸易公司", "批发", "陈静", "0571-88990011", "13905712345", None,
         "杭州市西湖区文三路120号", "310012", 0, 3600, "建设银行文三路支行", "3305012345678901",
         "91330106MA2AXXX2", None, "chenjing@hongyuan.example", "陈宏远", "刘洋", "月结30天"],
        ["KH003", "鑫达电子商行", "零售", "赵磊", "0755-23456789", "13612345678", None,
         "深圳市福田区华强北路66号", "518031", 860, 0, "招商银行华强支行", "755912345678901",
         None, None, None, "赵鑫", "张伟", None],
    ]
    write("sample2.xls", "客户资料", PARTNER_TITLES, rows)


def suppliers():
    rows = [
        ["GYS001", "联想（北京）有限公司", "电脑", "孙晓梅", "010-58861234", "13701012345",
         "010-58861235", "北京市海淀区上地西路6号", "100085", 45000, 12000, "中国银行上地支行",
         "3421567890123456", "91110108700XXXX3", "www.lenovo.example", "sunxm@lenovo.example",
         "杨元", "刘洋", None],
        ["GYS002", "得力集团有限公司", "办公耗材", "周强", "0574-87651234", "13858012345", None,
         "浙江省宁波市宁海县得力工业园", "315600", 8800, 0, "农业银行宁海支行",
         "39501040012345", "91330226XXXX4", None, None, "娄甫君", "张伟", "每月5日对账"],
        ["GYS003", "上海晨光文具股份有限公司", "办公耗材", "吴芳", "021-57475678", "13916612345",
         None, "上海市奉贤区金钱公路3469号", "201406", 0, 0, "交通银行奉贤支行",
         "310066712018000XXXXX", None, "www.mg.example", None, "陈湖文", "刘洋", None],
    ]
    write("sample3.xls", "供应商资料", PARTNER_TITLES, rows)


def document_lines():
    titles = ["货品编号", "货品名称", "货品类型", "规格型号", "产地", "单位", "数量", "折扣", "单价",
              "金额"] + CUSTOM
    rows = [
        ["SP0001", "联想扬天M4000台式机", "\\\\电脑\\台式机", "i5/8G/512G", "北京", "台", 5, 1,
         3200, 16000, "批次A01", None, None, None, None, 0, 0, 0, datetime.date(2026, 1, 5), None,
         None],
        ["SP0003", "得力A4复印纸", "\\\\办公耗材\\纸张", "70g 500张/包", "宁波", "包", 100, 0.95,
         18.5, 1757.5, None, None, None, None, None, 0, 0, 0, None, None, None],
        ["SP0004", "晨光中性笔", "\\\\办公耗材\\文具", "0.5mm 黑色", "上海", "支", 600, None, 0.85,
         510, None, None, None, None, None, 0, 0, 0, None, None, None],
    ]
    write("sample10.xls", "单据明细", titles, rows)


if __name__ == "__main__":
    goods()
    clients()
    suppliers()
    document_lines()
