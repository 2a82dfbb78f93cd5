/*
 * Checks the three windows that change company data, the operator's password and the program
 * options, together with the address checks behind the company window. The window tests fill the
 * boxes inside runDialog(), press a button, and then look at each place a value should have
 * reached: the database row, the session and, for options, config.ini. The prompts of the fixture
 * collect messages and opened addresses, so both can be compared as lists. Refused or abandoned
 * edits must leave all of these places alone.
 */
#include "ShellFixture.h"

#include "core/FrmModPass.h"
#include "core/FrmSysInfoGl.h"
#include "core/FrmUserInfo.h"
#include "core/RadioGroup.h"
#include "core/WindowDispatch.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

class CompanySettingsTest : public ShellTest {
protected:
    // The text is pasted into the query as it is, so it may be an expression as well as a column;
    // the options test joins several columns into one string this way.
    QVariant sysInfo(const QString &column) {
        return db::scalar("select " + column + " from SysInfo");
    }
};

TEST(EmailCheck, Cases) {
    struct Case {
        const char *text;
        bool valid;
    };
    // The dot's position in the domain, counted from one, must be below the length minus two:
    // abc.com has seven characters and its dot fourth, and 4 < 5. The first dot counts: in
    // mail.example.cn it is the fifth of fifteen characters, 5 < 13, whereas the last one, at 13,
    // would fail.
    const Case cases[] = {
        {"li@abc.com", true},    {"a.b-c_d@mail.example.cn", true},
        {"x@ab.cde", true},     // six characters, dot third: 3 < 6 - 2
        {"x@a.bc", false},      // four characters, dot second: 2 is not below 4 - 2
        {"x@abcd", false},      // no dot in the domain
        {"x@abc", false},       // domain of three characters
        {"@abc.com", false},    // empty local part
        {"li@abc..com", false}, // two dots in a row
        {"li+1@abc.com", false}, {"li abc.com", false},
        {"li.abc.com", false}, // no at-sign
        {"张@abc.com", false},   {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(WebPageBox, OpensOnlyWebAddresses) {
    struct Case {
        const char *text;
        const char *opened;
    };
    const Case cases[] = {
        {" www.kestrow.cn ", "http://www.kestrow.cn"},
        {"https://a.cn/x", "https://a.cn/x"},
        {"HTTP://a.cn", "HTTP://a.cn"},
        {"file:///etc/passwd", ""},
        {"ftp://a.cn", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WebPageAddress(QString::fromUtf8(c.text)), QString::fromUtf8(c.opened)) << c.text;
}

TEST_F(CompanySettingsTest, CompanySaveWritesTrimmedValuesAndTheSession) {
    sql("update SysInfo set F_Code = '旧公司', F_Email = 'a@b.cn'");
    const int result = runDialog<TFrmUserInfo>(FrmUserInfo, [&](TFrmUserInfo &w) {
        EXPECT_EQ(w.edtCode->text(), "旧公司");
        // Only the boxes are emptied; the stored row stays, which is why 修改 can bring the address
        // back.
        w.btnClear->click();
        EXPECT_EQ(w.edtEmail->text(), "");
        w.btnEdit->click();
        EXPECT_EQ(w.edtEmail->text(), "a@b.cn") << "修改 reads the stored row again";
        w.edtCode->setText(" 新公司 ");
        w.edtPhone->setText(" 010-1 ");
        w.edtMovePhone->setText("139 ");
        w.edtHomepage->setText("www.x.cn");
        w.edtEmail->setText("li@abc.com ");
        w.edtEnroler->setText(" 王 ");
        // The quote and the SQL behind it must arrive as plain text. The test later expects the
        // same characters in F_Mem, with only the outer blanks gone.
        w.Mem->setPlainText(" 简介'; drop table SysInfo; -- ");
        // Both double clicks come before the save, so the addresses are taken from the boxes and
        // not from the database. The trailing blank of the e-mail box must not reach the mailto
        // address.
        QTest::mouseDClick(w.edtHomepage, Qt::LeftButton);
        QTest::mouseDClick(w.edtEmail, Qt::LeftButton);
        w.btnSave->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(prompts.messages(), QStringList{"软件设置成功！"});
    EXPECT_EQ(prompts.opened, QStringList({"http://www.x.cn", "mailto:li@abc.com?subject"}));
    EXPECT_EQ(sysInfo("F_Code").toString(), "新公司");
    EXPECT_EQ(sysInfo("F_Phone").toString(), "010-1");
    EXPECT_EQ(sysInfo("F_Email").toString(), "li@abc.com");
    EXPECT_EQ(sysInfo("F_Enroler").toString(), "王");
    EXPECT_EQ(sysInfo("F_Mem").toString(), "简介'; drop table SysInfo; --");
    // The session has to follow the save at once, since it holds its own copy of the company data.
    EXPECT_EQ(session().CompanyName, "新公司");
    EXPECT_EQ(session().CompanyPhone, "010-1");
    EXPECT_EQ(session().CompanyMobile, "139");
}

TEST_F(CompanySettingsTest, ClearThenCloseChangesNothing) {
    sql("update SysInfo set F_Code = '公司'");
    runDialog<TFrmUserInfo>(FrmUserInfo, [](TFrmUserInfo &w) {
        w.btnClear->click();
        w.btnClose->click();
    });
    EXPECT_EQ(sysInfo("F_Code").toString(), "公司");
}

TEST_F(CompanySettingsTest, PasswordChange) {
    addRole("R1", {102});
    addOperator("001", "张三", "old ", "R1");
    // The window changes the password of whichever operator the session names.
    session().CurOperatorCode = "001";
    runDialog<TfrmModPass>(frmModPass, [](TfrmModPass &w) {
        EXPECT_EQ(w.lblOper->text(), "当前操作员：张三");
        w.edtOldPass->setText("old"); // compared as typed: the blank is missing
        w.edtNewPass->setText("new");
        w.edtAdjustPass->setText("new");
        w.btnOk->click();
        w.edtOldPass->setText("old ");
        // The old password is right this time, so the check gets as far as comparing the two new
        // entries; after a mismatch both boxes are emptied.
        w.edtAdjustPass->setText("nex");
        w.btnOk->click();
        EXPECT_EQ(w.edtNewPass->text(), "");
        EXPECT_EQ(w.edtAdjustPass->text(), "");
        // The two entries differ only in their outer blanks and are accepted, so this comparison
        // ignores them, unlike the check of the old password. The old box still holds its text
        // from the previous try.
        w.edtNewPass->setText("new ");
        w.edtAdjustPass->setText(" new");
        w.btnOk->click();
        w.btnCancel->click();
    });
    EXPECT_EQ(prompts.messages(), QStringList({"旧口令输入错误，不能更改！",
                                               "新口令错误，不能更改！", "更改口令成功！"}));
    const QString stored =
        db::scalar("select F_PassWord from OperList where F_Code = '001'").toString();
    EXPECT_TRUE(db::VerifyPassword(stored, "new ")) << "stored as typed in the first box";
    EXPECT_FALSE(db::VerifyPassword(stored, "new"));
}

TEST_F(CompanySettingsTest, SuperUserChangesOwnPassword) {
    // The test leaves the session's operator as the fixture set it; the row that changes is that
    // of 000.
    runDialog<TfrmModPass>(frmModPass, [](TfrmModPass &w) {
        w.edtNewPass->setText("root");
        w.edtAdjustPass->setText("root");
        w.btnOk->click();
    });
    EXPECT_EQ(prompts.messages(), QStringList{"更改口令成功！"});
    EXPECT_TRUE(db::VerifyPassword(
        db::scalar("select F_PassWord from OperList where F_Code = '000'").toString(), "root"));
}

class OptionsTest : public CompanySettingsTest {
protected:
    // One text per custom field in F_ID order, caption and visible flag joined by a colon. Index 0
    // is field 1.
    QStringList keyValues() {
        QStringList out;
        db::Statement st("select F_Value || ':' || F_Flag from KeyValue order by F_ID");
        while (st.next())
            out << st.value(0).toString();
        return out;
    }
    void fill(TfrmSysInfoGl &w) {
        w.rceAmount->setValue(0);
        w.rcePrice->setValue(3);
        w.rceTotal->setValue(4);
        // click() also emits clicked(), which setChecked() does not, so handlers tied to either
        // signal run.
        w.RadioGroup1->item(2)->click();
        w.CheckBox1->setChecked(true);
        w.CheckBox4->click();
        w.CheckBox5->setChecked(true);
        w.rsPrintNum->setValue(12);
        // The boxes count from 0 and the session's custom fields from 1: box 0 is field 1 and box
        // 10 is field 11.
        w.visibleBoxes[0]->setChecked(true);
        w.captionBoxes[0]->setText("产地");
        w.visibleBoxes[10]->setChecked(true);
        w.captionBoxes[10]->setText("有效期");
    }
};

TEST_F(OptionsTest, SaveWritesDatabaseIniAndSession) {
    // Set before the window opens, because it takes its captions from the session.
    for (int i = 1; i <= 11; ++i)
        session().CustomFieldCaptions[i] = QString("项%1").arg(i);
    session().ShowLastPrice = true;
    runDialog<TfrmSysInfoGl>(frmSysInfoGl, [&](TfrmSysInfoGl &w) {
        EXPECT_TRUE(w.CheckBox3->isChecked());
        EXPECT_EQ(w.captionBoxes[2]->text(), "项3");
        EXPECT_FALSE(w.captionBoxes[2]->isEnabled()) << "a hidden field's caption waits";
        fill(w);
        EXPECT_FALSE(w.CheckBox3->isChecked()) << "the last-price options exclude each other";
        EXPECT_TRUE(w.captionBoxes[0]->isEnabled());
        // Tried in both directions; the last click leaves CheckBox4 ticked, and this is the state
        // that gets saved as pmLastPartnerPrice.
        w.CheckBox3->click();
        EXPECT_FALSE(w.CheckBox4->isChecked());
        w.CheckBox4->click();
        w.btnOk->click();
    });
    EXPECT_EQ(prompts.messages(), QStringList{"当前软件设置更改成功！"});
    // The decimals 0, 3 and 4 from fill(), followed by 2 for the chosen radio item, which the
    // session holds as cmAverageCost.
    EXPECT_EQ(sysInfo("F_iAmount || F_iPrice || F_iTotal || F_iMode").toString(), "0342");
    EXPECT_EQ(sysInfo("F_b1 || F_b2 || F_b3 || F_b4").toString(), "1001");
    const QStringList kv = keyValues();
    // Stops here if rows are missing, since the indexes below would run past the end.
    ASSERT_EQ(kv.size(), 11);
    EXPECT_EQ(kv[0], "产地:1");
    // A hidden field keeps its caption in the database, with flag 0.
    EXPECT_EQ(kv[2], "项3:0");
    EXPECT_EQ(kv[10], "有效期:1");
    // A new reader on the file, so the values come from disk.
    ui::IniFile reread(dataFolder() + "config.ini");
    EXPECT_EQ(reread.readInteger("config", "iPrintNum"), 12);
    EXPECT_EQ(reread.readString("config", "bTM"), "1");
    EXPECT_EQ(reread.readString("config", "bRX"), "0");
    const Session &s = session();
    // No decimals give "0."; three give two fixed places and one optional, and four give two fixed
    // and two optional.
    EXPECT_EQ(s.QtyFormat, "0.");
    EXPECT_EQ(s.PriceFormat, ",0.00#");
    EXPECT_EQ(s.AmountFormat, ",0.00##");
    EXPECT_EQ(s.PriceRecallMode, pmLastPartnerPrice);
    EXPECT_EQ(s.CostMode, cmAverageCost);
    EXPECT_EQ(s.PageRows, 12);
    EXPECT_TRUE(s.BarcodeInput);
    EXPECT_EQ(s.CustomFieldCaptions[11], "有效期");
    EXPECT_TRUE(s.CustomFieldVisible[11]);
}

TEST_F(OptionsTest, NeitherLastPriceOptionMeansNoRecall) {
    // The session starts in a recall mode, so the save must actively set it back to the default
    // price when both boxes are off.
    session().ShowLastPrice = true;
    session().PriceRecallMode = pmLastPrice;
    runDialog<TfrmSysInfoGl>(frmSysInfoGl, [](TfrmSysInfoGl &w) {
        w.CheckBox3->click();
        w.btnOk->click();
    });
    EXPECT_EQ(session().PriceRecallMode, pmDefaultPrice);
}

TEST_F(OptionsTest, ARefusedSaveChangesNothing) {
    const QStringList kvBefore = keyValues();
    QFile f(dataFolder() + "config.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The whole file is kept, so that any changed byte shows, not just a changed setting.
    const QByteArray iniBefore = f.readAll();
    f.close();
    const QString formatBefore = session().PriceFormat;
    runDialog<TfrmSysInfoGl>(frmSysInfoGl, [&](TfrmSysInfoGl &w) {
        fill(w);
        // The failure hits the database part of the save. config.ini and the session do not take
        // part in its rollback, so they must not be written until the database has accepted the
        // change.
        dm->ADOcnn().failNextStatementContaining("update SysInfo");
        w.btnOk->click();
        // The window must not close as accepted, so that the user can try again or leave with
        // btnClose.
        EXPECT_NE(w.result(), QDialog::Accepted);
        w.btnClose->click();
    });
    EXPECT_EQ(prompts.messages(), QStringList{"保存失败，请检测数据库连接！"});
    EXPECT_EQ(keyValues(), kvBefore) << "the custom fields roll back with SysInfo";
    EXPECT_EQ(sysInfo("F_iPrice").toInt(), 2);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), iniBefore);
    EXPECT_EQ(session().PriceFormat, formatBefore);
    EXPECT_EQ(session().PageRows, 5);
    EXPECT_EQ(session().CustomFieldCaptions[1], "");
}

} // namespace
