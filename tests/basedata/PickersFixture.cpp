/*
 * Puts a connected data module on each test's database; dmData only borrows what dm owns, so
 * teardown clears it before the reset.
 */
#include "PickersFixture.h"

void PickersTest::SetUp() {
    DbTest::SetUp();
    dm = std::make_unique<TdmData>();
    dm->connectTo(dataFolder());
    dmData = dm.get();
}

void PickersTest::TearDown() {
    dmData = nullptr;
    dm.reset();
    DbTest::TearDown();
}
