#pragma once

#include "basedata/RecordUses.h"

#include <QString>

// What differs between the supplier and the client side of t_client.
struct TPartnerKindValues {
    QString caption;        // list window caption
    QString layoutKey;      // cfg_Grid layout of the list
    QString typeList;       // F_type of the t_code rows offered as partner types
    QString templateName;   // list report template
    QString exportName;     // default export file name
    QString editNewCaption; // editor captions
    QString editChangeCaption;
    QString kindWord; // in the editor's messages
    TNamedRecord named; // what documents name a partner of the kind as
};

// The values of pkSupplier and pkClient; null for any other kind.
const TPartnerKindValues *partnerKindValues(int kind);
