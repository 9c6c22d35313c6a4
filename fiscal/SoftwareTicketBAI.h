#pragma once
// The invoicing software that the TicketBAI documents name in their HuellaTBAI block, the
// invoice's and its cancellation's alike: the licence by the mode, the developer, the name and
// the version. In test mode for Bizkaia the developer and the name are those of that
// territory's test environment.
#include <QString>

class TMDTicketBAI;

struct TSoftwareTicketBAI
{
    QString LicenciaTBAI;
    QString NIFEntidadDesarrolladora;
    QString Nombre;
    QString Version;
};

TSoftwareTicketBAI SoftwareTicketBAI(TMDTicketBAI &Modulo);
