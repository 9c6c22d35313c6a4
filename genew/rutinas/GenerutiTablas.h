#pragma once
// Where tables live and how wide fields are shown: the general database's tables, temporary
// work tables, the database definition file and each company's database, from the kernel's
// configuration values.
#include <QObject>
#include <QString>

#include "platform/db/DbTypes.h"

class TDataSet;
class TField;

// The table lives in the general database: its name begins with the general database's name,
// or, without any "schema." prefix, is one of the twelve general tables (case-sensitive).
bool EsTablaGeneral(const QString &tabla);

// A temporary work table: without any "schema." prefix, it begins with "TEMP" in any letter
// case and is longer than eight characters.
bool EsTablaTemporal(const QString &tabla);

// PathBaseDatosGeneral followed by "DATABASE.TXT", with one separator between them.
QString ObtenerRutaDatabaseTxt();

// The company's database name (AliasBaseDatosModelo alone for company 0, else followed by the
// code), or for the desktop engines its data folder; an unknown engine leaves `resultado`
// unchanged.
void ObtenerDirectorioDatos(int codigoEmpresa, QString &resultado);
QString ObtenerDirectorioDatos(int codigoEmpresa);

// The table is being edited or a record inserted (false without a table).
bool EnEdicion(TDataSetState estado);
bool EnEdicion(const TDataSet *tabla);

// The display width in characters of a field, 0 without a field.
int CalcularAnchoCampo(const TField *campo);

namespace generuti {
// The display width for a field type and declared size.
int AnchoCampo(TFieldType tipo, int tamano);
// The size of a field's stored value as the data-access layer keeps it.
int TamanoDatos(TFieldType tipo, int tamano);
} // namespace generuti
