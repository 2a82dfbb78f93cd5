/*
 * Checks typed text against db::kMaxSearchLength and warns the user; text of exactly that length
 * still passes.
 */
#include "core/SearchText.h"

#include "platform/db/Like.h"
#include "platform/ui/Services.h"

bool SearchTextFits(const QString &typed) {
    if (typed.size() <= db::kMaxSearchLength)
        return true;
    ui::ShowMess(QStringLiteral("查询内容太长，最多 %1 个字符。").arg(db::kMaxSearchLength),
                 ui::mkWarning);
    return false;
}
