#pragma once
#include "pch.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
