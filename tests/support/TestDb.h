#pragma once

#include "platform/db/Connection.h"
#include "platform/ui/ScriptedServices.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The goods category tree's root mark, which begins every stored category path.
inline const QString CategoryRoot = QStringLiteral("\\\\");

// A fresh encrypted database built from db/ in a temporary folder, opened as the current
// connection, with scripted prompts that fail the test when a prompt comes unanswered.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataFolder() const { return dir.path() + "/"; }
    QString dbFile() const { return dir.path() + "/depot.db"; }
    // Copies the shipped report templates named (file names without .fr3) into this data
    // folder's Qr/, where the windows look for them; false when one is missing.
    bool installTemplates(const QStringList &names) const;

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
    ui::ScriptedServices prompts;
};

// Installs scripted prompts for one scope; unanswered prompts fail the running test.
void installScriptedServices(ui::ScriptedServices &s);
// The prompts in force outside a DbTest.
ui::ScriptedServices &fallbackPrompts();

// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
// One column of a statement's rows on the current connection, as texts.
QStringList column(const QString &sql, int index = 0);
