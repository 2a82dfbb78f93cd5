#pragma once

#include <QString>

// Messages shared by the data module's sources.
namespace datamodule {
inline const QString kOperationFailed = QStringLiteral("操作失败，请检查数据连接... ");
}
