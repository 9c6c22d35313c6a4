#pragma once
#include <QString>
#include <QStringList>

// What the record exchange files and the spreadsheet export share: the walk through a data
// set's records, by the table's own moves for a TKRMTable (which reads the table window by
// window) and by the data set's otherwise.
class TDataSet;
class TKRMTable;

namespace genemodu {

// The documented columns of an exchange file: the header's and the lines' field names in the
// order the file carries them (the header's marker "0" still after its key fields).
struct Disposicion
{
    QStringList Cabecera;
    QStringList Lineas;
};

class RecorridoRegistros
{
public:
    explicit RecorridoRegistros(TDataSet *DataSet);
    void Primero();
    void Siguiente();
    bool Fin();
    // The number of key fields: the current index's for a TKRMTable, else 0.
    int CamposClave() const;
    // Starts a new record and stores it (the table's own Post for a TKRMTable).
    void Insertar();
    void Grabar();
    void Cancelar();
    TDataSet *DataSet() const { return m_ds; }

private:
    TDataSet *m_ds;
    TKRMTable *m_tabla;
};

} // namespace genemodu
