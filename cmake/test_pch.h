#pragma once
#include "pch.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
// Every test source gets the printers through this header.
#include "support/PrintQt.h"
