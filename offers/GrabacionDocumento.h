#pragma once
// The saving rules the request and offer entry forms share: how a refused post is told apart
// (a taken key, a row changed or deleted by another workstation) and the save of a header or
// line being edited.
#include <QString>

class TDataSet;

// The server refused the post for a key another row already holds.
bool EsErrorClaveDuplicada(const QString &Mensaje);
// The post found the row changed or deleted by another workstation.
bool EsFalloAcceso(const QString &Mensaje);
// Posts a record being edited. A post refused because another workstation changed the row
// cancels the edit and says so; a refusal by the form's own checks (abort) leaves the record in
// edit; any other error reaches the caller.
void GrabarEdicionDocumento(TDataSet *DataSet);
