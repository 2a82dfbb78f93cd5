#pragma once

#include "core/DataModule.h"
#include "support/TestDb.h"

#include <memory>

// A fresh database with the data module on it, as the pickers and the category editor use it.
class PickersTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TdmData> dm;
};
