/*
 * Gives each derived test a reset session with full rights and an open data module, set up once
 * the base fixture has prepared its database and taken down before that fixture ends.
 */
#pragma once

#include "support/TestDb.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Statement.h"

#include <memory>

// A fresh database with the data module connected to it and the session of operator "000"
// with the shipped defaults.
class CoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        session() = Session();
        session().ProgramFolder = dataFolder();
        session().CurOperatorCode = "000";
        session().CurOperName = "系统管理员";
        session().CanNew = session().CanEdit = session().CanDelete = session().CanCheck =
            session().CanSet = true;
        session().CanEditEmployees = session().CanEditGoods = session().CanEditPartners = true;
        session().CanSeePrices = true;
        BuildDisplayFormats();
        dm = std::make_unique<TdmData>();
        dm->connectTo(dataFolder());
    }
    void TearDown() override {
        // The module is released first, while the base fixture is still up; the base TearDown
        // comes last, the reverse of SetUp.
        dm.reset();
        session() = Session();
        DbTest::TearDown();
    }

    void sql(const QString &text, const db::Params &params = {}) { db::exec(text, params); }

    std::unique_ptr<TdmData> dm;
};
