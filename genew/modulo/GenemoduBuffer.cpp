// Record values kept as text: the picture of a record before it is edited, the process-wide
// record buffer that Ctrl+Alt+C and Ctrl+Alt+V copy and paste, a record inserted again from
// name=value lines, and same-named fields copied between data sets.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/modulo/GenemoduServicios.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"

using namespace genemodu;

namespace {

const QString kLineaINI = QStringLiteral("\r\n");

// A field as the picture and the buffers write it: a time of day as a time alone.
QString TextoCampoBuffer(const TField *campo, bool visible)
{
    if (EsCampoHoraDelDia(campo)) return TimeToStr(campo->AsDateTime());
    return visible ? campo->DisplayText() : campo->AsString();
}

// The part of a picture element after its first "=".
QString ValorElemento(const QString &elemento)
{
    const qsizetype igual = elemento.indexOf(u'=');
    return igual < 0 ? QString() : elemento.mid(igual + 1);
}

// Whether the data set reports the field as one of its index fields.
bool EsCampoIndice(TDataSet *datos, const TField *campo, int posicion)
{
    if (auto *tabla = qobject_cast<TKRMTable *>(datos)) return posicion < tabla->IndexFieldCount();
    for (int i = 0; i < datos->FieldDefs().Count(); ++i)
        if (datos->FieldDefs()[i].Name.compare(campo->FieldName(), Qt::CaseInsensitive) == 0)
            return datos->FieldDefs()[i].IsKey;
    return false;
}

QStringList NombresLista(const QString &campos)
{
    QStringList nombres;
    for (const QString &n : campos.split(u';')) {
        if (n.isEmpty()) break;
        nombres << n;
    }
    return nombres;
}

} // namespace

Variant TModuloDatos::GuardaValoresAnterioresRegistro(TDataSet *Tabla)
{
    if (!Tabla || Tabla->FieldCount() == 0) return Variant::null();
    QList<Variant> elementos;
    for (const TField *campo : Tabla->Fields())
        elementos << Variant(campo->FieldName() + u'=' + TextoCampoBuffer(campo, true));
    return Variant::fromArray(elementos);
}

bool TModuloDatos::HaCambiadoValorCampo(TDataSet *Tabla, const QString &Campos, const Variant &DatosAnteriores)
{
    if (DatosAnteriores.isEmpty() || DatosAnteriores.isText()) return true;
    if (Tabla && Tabla->State() == TDataSetState::dsInsert) return true;
    if (!Tabla || !DatosAnteriores.isArray()) return false;
    const QStringList nombres = NombresLista(Campos);
    const QList<Variant> &elementos = DatosAnteriores.items();
    for (int i = 0; i < Tabla->FieldCount(); ++i) {
        const TField *campo = Tabla->Fields()[i];
        if (!nombres.contains(campo->FieldName(), Qt::CaseInsensitive)) continue;
        if (TextoCampoBuffer(campo, true) != ValorElemento(elementos.value(i).toString())) return true;
    }
    return false;
}

QString TModuloDatos::ValorAnteriorCampo(const QString &NombreCampo, const Variant &DatosAnteriores)
{
    for (const Variant &elemento : DatosAnteriores.items()) {
        const QString texto = elemento.toString();
        if (texto.section(u'=', 0, 0).compare(NombreCampo, Qt::CaseInsensitive) == 0) return ValorElemento(texto);
    }
    return QString();
}

QString TModuloDatos::CopiarRegistroAlBuffer(TDataSet *DataSet)
{
    BufferRegistro.clear();
    if (!DataSet || EsTablaVacia(DataSet)) return BufferRegistro;
    for (const TField *campo : DataSet->Fields()) BufferRegistro += TextoCampoBuffer(campo, false).replace(u'|', u' ') + u'|';
    return BufferRegistro;
}

QString TModuloDatos::CopiarRegistroAlBufferConNombres(TDataSet *DataSet, const QString &Opciones)
{
    BufferRegistro.clear();
    if (!DataSet || EsTablaVacia(DataSet)) return BufferRegistro;
    const bool formatoINI = Opciones.contains(QLatin1String("FormatoINI"));
    const bool soloTabla = Opciones.contains(QLatin1String("SoloCamposTabla"));
    for (const TField *campo : DataSet->Fields()) {
        if (soloTabla && campo->Calculated()) continue;
        QString valor = TextoCampoBuffer(campo, false);
        if (valor.isEmpty()) continue;
        if (formatoINI) {
            valor.replace(QStringLiteral("\r\n"), QStringLiteral("·"));
            valor.replace(u'\n', QStringLiteral("·"));
        }
        BufferRegistro += campo->FieldName() + u'=' + valor + (formatoINI ? kLineaINI : QStringLiteral("|"));
    }
    return BufferRegistro;
}

void TModuloDatos::PegarRegistroDelBuffer(TDataSet *DataSet, const QString &Opciones)
{
    if (!DataSet) return;
    const TDataSetState estado = DataSet->State();
    if (estado != TDataSetState::dsEdit && estado != TDataSetState::dsInsert) {
        try {
            DataSet->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    const bool sinIndices = Opciones.contains(QLatin1String("SinIndices"));
    // The buffer's elements as it was when the paste began, cut once; fields past its last
    // element get an empty value.
    const QStringList elementos = BufferRegistro.isEmpty() ? QStringList() : BufferRegistro.split(u'|');
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        const QString valor = elementos.value(i);
        TField *campo = DataSet->Fields()[i];
        if (sinIndices && EsCampoIndice(DataSet, campo, i)) continue;
        try {
            if (EsCampoHoraDelDia(campo)) campo->SetAsDateTime(StrToTime(valor));
            else campo->SetAsString(valor);
        } catch (const std::exception &) {
            // a field that refuses the value keeps its own
        }
    }
}

QString TModuloDatos::DuplicarRegistro(const QString &Origen, const QString &Destino)
{
    if (Origen.isEmpty() || Destino.isEmpty()) return QString();
    const QStringList origen = Origen.split(QStringLiteral("\r\n"));
    const QStringList destino = Destino.split(QStringLiteral("\r\n"));
    const QString tabla = destino.first().trimmed();
    const QStringList columnas = ListaCamposTabla(tabla, QString()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // An empty value of a date column is no date: it is written as NULL, never as ''.
    const QHash<QString, QString> tipos = TiposCampos(tabla);
    auto valorDestino = [&destino](const QString &nombre, QString &valor) {
        for (qsizetype i = 1; i < destino.size(); ++i)
            if (destino[i].section(u'=', 0, 0).compare(nombre, Qt::CaseInsensitive) == 0) {
                valor = ValorElemento(destino[i]);
                return true;
            }
        return false;
    };
    QStringList nombres, valores;
    for (qsizetype i = 1; i < origen.size(); ++i) {
        const QString &linea = origen[i];
        if (linea.isEmpty()) continue;
        const QString nombre = linea.section(u'=', 0, 0);
        if (!columnas.contains(nombre, Qt::CaseInsensitive)) continue;
        QString valor = ValorElemento(linea);
        const bool dado = valorDestino(nombre, valor);
        nombres << nombre;
        if (tipos.value(nombre.toUpper()) == QLatin1String("ftDateTime")) {
            // An empty date is no date; a date read from the record (in the regional settings)
            // is written in the SQL date format, as the values given for the copy are.
            TDateTime fecha = 0;
            if (valor.trimmed().isEmpty()) {
                valores << QStringLiteral("NULL");
                continue;
            }
            if (!dado && TryStrToDateTime(valor.trimmed(), fecha)) valor = generuti::FechaEnFormatoSQL(fecha, true);
        }
        valor.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
        valor.replace(u'\'', QStringLiteral("' + CHAR(39) + '"));
        valores << u'\'' + valor + u'\'';
    }
    if (nombres.isEmpty()) return QString();
    return EjecutarSentenciaSQL(QStringLiteral("INSERT INTO ") + tabla + u'(' + nombres.join(QStringLiteral(", "))
                                    + QStringLiteral(") ") + QStringLiteral("  VALUES (") + valores.join(QStringLiteral(", "))
                                    + u')',
                                QStringLiteral("Database"), QStringLiteral("XML"));
}

void TModuloDatos::CopiaCamposCoincidentes(TDataSet *TablaOrigen, TDataSet *TablaDestino, const QString &Campos,
                                           const QString &Opciones)
{
    if (!TablaOrigen || !TablaDestino) return;
    const bool sinBlancos = Opciones.contains(QLatin1String("NoCopiarBlancos"));
    QStringList nombres = NombresLista(Campos);
    if (Campos.isEmpty()) nombres = TablaOrigen->FieldNames();
    for (const QString &nombre : nombres) {
        const TField *origen = TablaOrigen->FindField(nombre);
        TField *destino = TablaDestino->FindField(nombre);
        if (!origen || !destino) continue;
        const QString texto = origen->AsString();
        if (sinBlancos && texto.isEmpty()) continue;
        try {
            destino->SetAsString(texto);
        } catch (const std::exception &) {
        }
    }
}

void TModuloDatos::EnlazarServiciosRegistros(bool Enlazar)
{
    TServiciosModuloDatos &servicios = ServiciosModuloDatos();
    if (!Enlazar) {
        servicios.copiarRegistroAlBuffer = nullptr;
        servicios.pegarRegistroDelBuffer = nullptr;
        servicios.duplicarValorCampo = nullptr;
        servicios.eliminarRegistrosAsociados = nullptr;
        return;
    }
    servicios.copiarRegistroAlBuffer = [this](TDataSet *d) { return CopiarRegistroAlBuffer(d); };
    servicios.pegarRegistroDelBuffer = [this](TDataSet *d, const QString &o) { PegarRegistroDelBuffer(d, o); };
    servicios.duplicarValorCampo = [this](TKRMTable *t, const QString &c, const QString &p) { DuplicarValorCampo(t, c, p); };
    servicios.eliminarRegistrosAsociados = [this](TKRMTable *t) { return EliminarRegistrosAsociados(t); };
}
