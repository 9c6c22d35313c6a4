#pragma once
// Where the TicketBAI schema files lie: the folder "XSD" below the program folder, or, when
// the program folder does not hold the schema (it may not be writable to install it), the
// folder "XSD" of the program's writable data folder.
#include <QString>

// The schema file of the document version: "ticketBaiV" + the version with every "." as "-"
// + ".xsd" ("1.2" gives ticketBaiV1-2.xsd), in the first of the two folders that holds it, else
// in the program folder's "XSD".
QString RutaEsquemaTicketBAI(const QString &Version);
// The cancellation's schema file of the version, "Anula_ticketBaiV" + the version as above
// ("1.2" gives Anula_ticketBaiV1-2.xsd), sought in the same folders.
QString RutaEsquemaAnulacionTicketBAI(const QString &Version);

// The folder of a schema file: the base folder of the schemas it imports.
QString CarpetaDeEsquemas(const QString &RutaEsquema);

// The writable data folder's "XSD" folder (ends with "/").
QString CarpetaEsquemasDatos();
