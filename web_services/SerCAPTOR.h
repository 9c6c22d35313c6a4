#pragma once
// SerCAPTOR: the client of the manufacturing-execution service (service SaveData, port
// SaveDataSoap, document style with the operation's element holding its parameters, UTF-8,
// SOAPAction the service's namespace followed by the operation). Of its operations the
// program calls SaveTableRow: one row of named values into a table of the service.
//
// The namespace and the default address are the settings "CAPTOR.EspacioNombres" and
// "CAPTOR.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A named value of a row; the property name_ travels as the element "name".
class Column
{
public:
    std::optional<QString> name_;
    std::optional<QString> value;
    TElementoSOAP Elemento() const;
};
using ArrayOfColumn = QList<Column>;

class SaveDataSoap
{
public:
    virtual ~SaveDataSoap() = default;
    // Writes the row (columnValues, items "Column") into the table; the service's answer
    // (SaveTableRowResult). Raises ESOAPError, ESOAPFault for a fault.
    virtual QString SaveTableRow(const QString &user, const QString &company, const QString &tableName,
                                 const ArrayOfColumn &columnValues) = 0;
};

// The port at the address (empty: the setting "CAPTOR.Direccion"); Transporte, when given,
// lends its CA file, times, size limit and exchange handlers to the calls. UseWSDL raises
// ENoDisponible.
std::unique_ptr<SaveDataSoap> GetSaveDataSoap(bool UseWSDL = false, const QString &Addr = QString(),
                                              const TOperacionSOAP *Transporte = nullptr);
