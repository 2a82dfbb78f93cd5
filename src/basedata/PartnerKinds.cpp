/*
 * Supplies the fixed captions, keys and record type that let shared partner windows serve
 * suppliers and clients alike, chosen by the kind number.
 */
#include "basedata/PartnerKinds.h"

#include "basedata/DlgCltXz.h"

// Both sets are function-local statics, built on the first call and kept until the program ends,
// so callers may hold the pointer and must not delete it. The initialisers follow the member order
// of TPartnerKindValues; two swapped strings would still compile.
const TPartnerKindValues *partnerKindValues(int kind) {
    static const TPartnerKindValues suppliers{QStringLiteral("供应商资料管理"),
                                              "supman",
                                              "suptype",
                                              "frSupMan",
                                              QStringLiteral("供应商资料列表"),
                                              QStringLiteral("供应商资料 - 新增"),
                                              QStringLiteral("供应商资料 - 修改"),
                                              QStringLiteral("供应商"),
                                              TNamedRecord::Supplier};
    static const TPartnerKindValues clients{QStringLiteral("客户资料管理"),
                                            "cltman",
                                            "clttype",
                                            "frcltMan",
                                            QStringLiteral("客户资料列表"),
                                            QStringLiteral("客户资料 - 新增"),
                                            QStringLiteral("客户资料 - 修改"),
                                            QStringLiteral("客户"),
                                            TNamedRecord::Client};
    if (kind == pkSupplier)
        return &suppliers;
    if (kind == pkClient)
        return &clients;
    return nullptr;
}
