// Record exchange text files: the records of a data set, each followed by its lines, written
// to a delimited text file and read back from one.
//
// The program writes the file in Windows-1252, as other installations read it, with CR LF line
// ends; a file it reads may also be UTF-8, as other programs write it (LectorLineas). Every
// value is followed by the field separator S; a header followed by lines carries the marker
// item "0" after its key fields (before field n, n the number of key fields), so that the
// reader tells headers from lines. Optional format lines "CamposCabecera=" and "CamposLinea="
// name the fields of the items, with the marker at the same position as in the header lines.
// Line breaks inside a value travel as the substitute B. Calculated fields are written with
// their values and skipped when a file is read back: they store nothing. A file is written
// whole or not at all, and a value that the format cannot carry (one holding S or B, or a
// character outside the code page) stops the export with its reason instead of giving a file
// that would read back wrong.
#include "genew/modulo/Genemodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduIntercambio.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/ui/FileDialogs.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include "platform/rtl/Crlf.h"

namespace genemodu {

RecorridoRegistros::RecorridoRegistros(TDataSet *DataSet)
    : m_ds(DataSet), m_tabla(qobject_cast<TKRMTable *>(DataSet))
{
}

void RecorridoRegistros::Primero()
{
    if (m_tabla) m_tabla->First();
    else m_ds->First();
}

void RecorridoRegistros::Siguiente()
{
    if (m_tabla) m_tabla->Next();
    else m_ds->Next();
}

bool RecorridoRegistros::Fin()
{
    return m_tabla ? m_tabla->Eof() : m_ds->Eof();
}

int RecorridoRegistros::CamposClave() const
{
    return m_tabla ? m_tabla->IndexFieldCount() : 0;
}

void RecorridoRegistros::Insertar()
{
    m_ds->Insert();
}

void RecorridoRegistros::Grabar()
{
    if (m_tabla) m_tabla->Post();
    else m_ds->Post();
}

void RecorridoRegistros::Cancelar()
{
    try {
        if (m_ds->State() == TDataSetState::dsInsert || m_ds->State() == TDataSetState::dsEdit) m_ds->Cancel();
    } catch (const std::exception &) {
    }
}

} // namespace genemodu

using genemodu::RecorridoRegistros;

namespace {

const QString kMarcador = QStringLiteral("0");
const QString kCamposCabecera = QStringLiteral("CamposCabecera=");
const QString kCamposLinea = QStringLiteral("CamposLinea=");
const QString kInactiva = QStringLiteral("¡La tabla o consulta debe estar activada previamente!");
const QString kFormato = QStringLiteral("¿Desea incluir la definición del formato de los campos?");
// The longest line read; a longer one is damage, not a record.
constexpr qint64 kMaxLinea = 64 * 1024 * 1024;
// The error list stops growing past this many entries.
constexpr int kMaxErrores = 1000;

struct Separadores
{
    QString campo;   // S
    QString lineas;  // B
    // Every line break (CR LF, CR or LF alone) becomes B, instead of CR LF only.
    bool todosLosSaltos = false;
};

Separadores SeparadoresIntercambio(const TModuloDatos &Modulo, const QString &Opciones, bool Exportacion)
{
    Separadores s;
    if (Opciones.contains(QLatin1String("ConDelimitadorStd")) || Opciones.contains(QLatin1String("SinDialogo"))) {
        s.campo = QStringLiteral("|");
        s.lineas = QStringLiteral("·");
    } else {
        try {
            s.campo = Modulo.ParamGeneralesCaracterSeparadorASCII->AsString();
            s.lineas = Modulo.ParamGeneralesCaracterSeparadorCRLF->AsString();
        } catch (const std::exception &) {
        }
    }
    if (Exportacion) {
        if (Opciones.contains(QLatin1String("SeparadorASCII="))) {
            const QString v = genemodu::ValorOpcion(Opciones, QStringLiteral("SeparadorASCII="));
            s.campo = v == QLatin1String("PuntoyComa") ? QStringLiteral(";") : v;
        }
        if (Opciones.contains(QLatin1String("SeparadorCRLF="))) {
            const QString v = genemodu::ValorOpcion(Opciones, QStringLiteral("SeparadorCRLF="));
            s.lineas = v == QLatin1String("CRLF") ? kCRLF : v;
        }
    }
    // Parameters left empty: an empty separator would give a file nobody can read back.
    if (s.campo.isEmpty()) s.campo = QStringLiteral("|");
    if (s.lineas.isEmpty()) s.lineas = QStringLiteral("·");
    return s;
}

bool EsSi(const QString &Pregunta, const QString &PorDefecto = QStringLiteral("NO"))
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, PorDefecto, respuesta);
    return respuesta == QLatin1String("SI");
}

// ---- Export -------------------------------------------------------------------------------

// A value the format cannot carry.
struct ValorNoExportable : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

QString ValorExportado(const TField *Campo, const Separadores &Sep)
{
    // An empty time stays empty rather than becoming midnight.
    QString valor = TModuloDatos::EsCampoHora(Campo) && !Campo->IsNull()
                        ? FormatDateTime(QStringLiteral("hh:nn:ss"), Campo->AsDateTime())
                        : Campo->AsString();
    const auto rechazar = [&](const QString &motivo) {
        throw ValorNoExportable((QStringLiteral("El valor del campo ") + Campo->FieldName() + u' ' + motivo).toStdString());
    };
    if (valor.contains(Sep.campo)) rechazar(QStringLiteral("contiene el separador \"") + Sep.campo + u'"');
    if (Sep.lineas != kCRLF && valor.contains(Sep.lineas))
        rechazar(QStringLiteral("contiene el sustituto de los saltos de línea \"") + Sep.lineas + u'"');
    if (!Cp1252::canEncode(valor)) rechazar(QStringLiteral("contiene caracteres que no admite la página de códigos Windows-1252"));
    // Line breaks become B; a CR or LF on its own too when the layout says so, else dropped.
    QStringList partes = valor.split(kCRLF);
    for (QString &p : partes) {
        if (Sep.todosLosSaltos) {
            p.replace(u'\r', Sep.lineas);
            p.replace(u'\n', Sep.lineas);
        } else {
            p.remove(u'\r');
            p.remove(u'\n');
        }
    }
    return partes.join(Sep.lineas);
}

// The columns of a data set's items: the layout's fields in its order, or all the fields.
QList<TField *> Columnas(TDataSet &DataSet, const QStringList *Nombres)
{
    if (!Nombres) return DataSet.Fields();
    QList<TField *> columnas;
    for (const QString &nombre : *Nombres) {
        TField *campo = DataSet.FindField(nombre);
        if (!campo) throw std::runtime_error((QStringLiteral("La tabla no tiene el campo ") + nombre).toStdString());
        columnas.append(campo);
    }
    return columnas;
}

// One record: each field's value followed by S, with the marker before field `Marcador`
// (-1: none; the field count: at the end).
QString LineaRegistro(const QList<TField *> &campos, int Marcador, const Separadores &Sep)
{
    QString linea;
    for (int i = 0; i < campos.size(); ++i) {
        if (i == Marcador) linea += kMarcador + Sep.campo;
        linea += ValorExportado(campos[i], Sep) + Sep.campo;
    }
    if (Marcador == campos.size()) linea += kMarcador + Sep.campo;
    return linea;
}

// The format line of a data set: its field names, each followed by S, with the marker at the
// same position as in its records.
QString LineaFormato(const QString &Inicio, const QList<TField *> &campos, int Marcador, const Separadores &Sep)
{
    QString linea = Inicio;
    for (int i = 0; i < campos.size(); ++i) {
        if (i == Marcador) linea += kMarcador + Sep.campo;
        linea += campos[i]->FieldName() + Sep.campo;
    }
    if (Marcador == campos.size()) linea += kMarcador + Sep.campo;
    return linea;
}

void EscribirLinea(QSaveFile &Fichero, const QString &Linea)
{
    const QByteArray bytes = Cp1252::encode(Linea + kCRLF);
    if (Fichero.write(bytes) != bytes.size()) throw std::runtime_error(Fichero.errorString().toStdString());
}

// ---- Import -------------------------------------------------------------------------------

// The encoding of a file read, decided once from all its bytes (read a block at a time, so the
// file is never held whole) as the program's other readers of outside files decide it: a
// UTF-8 byte-order mark, or bytes all valid UTF-8 with some beyond ASCII, make it UTF-8;
// anything else is Windows-1252, the code page of the exports. A UTF-16 file, whose lines do
// not end at a single byte, is read as Windows-1252 too, and its lines are refused.
TextEncoding CodificacionFichero(QFile &Fichero)
{
    constexpr qint64 kBloque = 64 * 1024;
    TextEncodingDetector detector;
    Fichero.seek(0);
    for (QByteArray bloque = Fichero.read(kBloque); !bloque.isEmpty(); bloque = Fichero.read(kBloque))
        detector.add(bloque);
    Fichero.seek(0);
    const TextEncoding codificacion = detector.encoding();
    return codificacion == TextEncoding::Utf8 || codificacion == TextEncoding::Utf8Bom ? codificacion : TextEncoding::Windows1252;
}

// Reads the file's lines in the file's encoding (its byte-order mark dropped): CR LF or LF
// ends a line. A line longer than kMaxLinea, or one of a UTF-8 file that is not UTF-8 (a
// file marked UTF-8 by its byte-order mark may hold others), is damaged: Danada says why.
class LectorLineas
{
public:
    explicit LectorLineas(QFile &Fichero) : m_fichero(Fichero), m_codificacion(CodificacionFichero(Fichero)) {}
    // False at the end of the file.
    bool Leer(QString &Linea, QString &Danada)
    {
        Danada.clear();
        if (m_fichero.atEnd()) return false;
        QByteArray bytes = m_fichero.readLine(kMaxLinea);
        if (!bytes.endsWith('\n') && !m_fichero.atEnd()) {
            // The rest of a line too long is skipped.
            Danada = QStringLiteral("La línea excede la longitud máxima.");
            while (!m_fichero.atEnd() && !m_fichero.readLine(kMaxLinea).endsWith('\n')) {
            }
        }
        if (bytes.endsWith('\n')) bytes.chop(1);
        if (bytes.endsWith('\r')) bytes.chop(1);
        if (Danada.isEmpty() && m_codificacion != TextEncoding::Windows1252 && !isValidUtf8(bytes))
            Danada = QStringLiteral("La línea tiene caracteres que no son UTF-8, la codificación del fichero.");
        Linea = decodeText(bytes, m_codificacion);
        return true;
    }

private:
    QFile &m_fichero;
    const TextEncoding m_codificacion;
};

// The item of a file without the blanks and control characters around it, and B turned back
// into CR LF.
QString ValorImportado(const QString &Item, const Separadores &Sep)
{
    qsizetype inicio = 0, fin = Item.size();
    while (inicio < fin && Item.at(inicio) <= u' ') ++inicio;
    while (fin > inicio && Item.at(fin - 1) <= u' ') --fin;
    QString valor = Item.mid(inicio, fin - inicio);
    valor.replace(Sep.lineas, kCRLF);
    return valor;
}

bool TieneCaracteresDeControl(const QString &Valor)
{
    for (const QChar c : Valor)
        if (c < u' ' && c != u'\t' && c != u'\r' && c != u'\n') return true;
    return false;
}

bool EsCampoTexto(const TField *Campo)
{
    const TFieldType t = Campo->DataType();
    return t == TFieldType::ftString || t == TFieldType::ftWideString || t == TFieldType::ftFixedChar;
}

// Gives the value to the field; a value the field cannot hold whole raises with the reason.
void AsignarValor(TField *Campo, const QString &Valor)
{
    const auto rechazar = [&](const QString &motivo) {
        // The value as the message shows it: its control characters as "?".
        QString visible = Valor.left(50);
        for (QChar &c : visible)
            if (c < u' ') c = u'?';
        throw std::runtime_error((QStringLiteral("El dato \"") + visible + QStringLiteral("\" del campo ")
                                  + Campo->FieldName() + u' ' + motivo)
                                     .toStdString());
    };
    if (TieneCaracteresDeControl(Valor)) rechazar(QStringLiteral("contiene caracteres de control."));
    if (EsCampoTexto(Campo) && Campo->Size() > 0 && Valor.size() > Campo->Size())
        rechazar(QStringLiteral("excede su longitud (%1).").arg(Campo->Size()));
    TDateTime hora = 0;
    if (TModuloDatos::EsCampoHora(Campo) && !Valor.isEmpty() && TryStrToTime(Valor, hora)) {
        Campo->SetAsDateTime(hora);
        return;
    }
    try {
        Campo->SetAsString(Valor);
    } catch (const std::exception &e) {
        rechazar(QStringLiteral("no es válido: ") + QString::fromUtf8(e.what()));
    }
}

// Why a stored field cannot read the value of a file, else empty.
QString ValorIlegible(const TField *Campo, const QString &Valor)
{
    if (Valor.isEmpty()) return QString();
    if (TieneCaracteresDeControl(Valor)) return QStringLiteral("contiene caracteres de control");
    if (EsCampoTexto(Campo) && Campo->Size() > 0 && Valor.size() > Campo->Size())
        return QStringLiteral("excede su longitud (%1)").arg(Campo->Size());
    TDateTime fecha = 0;
    double numero = 0;
    qint64 entero = 0;
    if (TModuloDatos::EsCampoHora(Campo))
        return TryStrToTime(Valor, fecha) || TryStrToDateTime(Valor, fecha) ? QString() : QStringLiteral("no es una hora");
    switch (Campo->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
        return TryStrToInt64(Valor, entero) ? QString() : QStringLiteral("no es un número entero");
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return TryStrToFloatRegional(Valor, numero) ? QString() : QStringLiteral("no es un número");
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
        return TryStrToDate(Valor, fecha) || TryStrToDateTime(Valor, fecha) ? QString() : QStringLiteral("no es una fecha");
    default:
        return QString();
    }
}

// The first place where a file leaves the layout, else empty: every row must have the
// layout's columns (with the marker after the key in a header), and every stored field must
// be able to read its column.
QString FueraDeDisposicion(QFile &Fichero, const QString &Archivo, const QList<TField *> &Cabecera,
                           const QList<TField *> &Lineas, int n, const Separadores &Sep)
{
    LectorLineas lector(Fichero);
    QString linea, danada;
    const QString inicio = QStringLiteral("El fichero ") + Archivo + QStringLiteral(" no sigue la disposición de sus columnas: ");
    for (int numero = 1; lector.Leer(linea, danada); ++numero) {
        if (linea.isEmpty() && danada.isEmpty()) continue;
        if (!danada.isEmpty()) return inicio + QStringLiteral("la fila %1 no se puede leer. ").arg(numero) + danada;
        QStringList items = linea.split(Sep.campo);
        if (linea.endsWith(Sep.campo)) items.removeLast();
        const bool esLinea = items.value(n) != kMarcador;
        const QList<TField *> &campos = esLinea ? Lineas : Cabecera;
        const int marcador = esLinea ? -1 : n;
        const qsizetype esperadas = campos.size() + (esLinea ? 0 : 1);
        if (items.size() != esperadas)
            return inicio + QStringLiteral("la fila %1 tiene %2 columnas y se esperaban %3; la columna %4 no se puede leer.")
                                .arg(numero)
                                .arg(items.size())
                                .arg(esperadas)
                                .arg(std::min(items.size(), esperadas) + 1);
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i == marcador) continue;
            const TField *campo = campos[marcador >= 0 && i > marcador ? i - 1 : i];
            if (campo->FieldKind() != TFieldKind::fkData) continue;
            const QString valor = ValorImportado(items[i], Sep);
            const QString motivo = ValorIlegible(campo, valor);
            if (!motivo.isEmpty())
                return inicio + QStringLiteral("la fila %1, columna %2 (%3), no se puede leer: \"%4\" %5.")
                                    .arg(numero)
                                    .arg(i + 1)
                                    .arg(campo->FieldName(), valor.left(50), motivo);
        }
    }
    return QString();
}

struct Asignacion
{
    TField *campo;
    QString item;
};

// The field names of a format line, up to the first empty one.
QStringList NombresFormato(const QString &Linea, const QString &Inicio, const Separadores &Sep)
{
    QStringList nombres;
    for (const QString &n : Linea.mid(Inicio.size()).split(Sep.campo)) {
        if (n.isEmpty()) break;
        nombres << n;
    }
    return nombres;
}

// The fields the items of a record go to. A record with more or fewer items than the format
// expects is damaged and raises.
QList<Asignacion> Asignaciones(TDataSet &DataSet, const QList<TField *> &campos, const QStringList &Items,
                               const QStringList &Nombres, int n, int Marcador, bool Nuevo, bool EsLinea)
{
    const qsizetype esperados = !Nombres.isEmpty() ? Nombres.size() : campos.size() + (Marcador >= 0 ? 1 : 0);
    if (Items.size() != esperados)
        throw std::runtime_error(QStringLiteral("La línea tiene %1 datos y se esperaban %2.")
                                     .arg(Items.size())
                                     .arg(esperados)
                                     .toStdString());
    QList<Asignacion> asignaciones;
    if (!Nombres.isEmpty()) {
        // By name; a name that is no field (the marker) or a calculated field is skipped.
        for (qsizetype i = 0; i < Nombres.size(); ++i)
            if (TField *campo = DataSet.FindField(Nombres[i]); campo && campo->FieldKind() == TFieldKind::fkData)
                asignaciones.append({campo, Items[i]});
        return asignaciones;
    }
    for (qsizetype i = 0; i < Items.size(); ++i) {
        if (i == Marcador) continue;
        const qsizetype posicion = Marcador >= 0 && i > Marcador ? i - 1 : i;
        TField *campo = campos[posicion];
        // Calculated fields carry no stored data.
        if (campo->FieldKind() != TFieldKind::fkData) continue;
        if (EsLinea) {
            if (campo->ReadOnly() || (Nuevo && posicion <= n)) continue;
        } else if (Nuevo && posicion < n) {
            continue;
        }
        asignaciones.append({campo, Items[i]});
    }
    return asignaciones;
}

// Whether the items make a line of the format (their number and the fields they go to).
bool LineaLegible(RecorridoRegistros &Lineas, const QStringList *Disposicion, const QStringList &Items,
                  const QStringList &Nombres, int n, bool Nuevo)
{
    try {
        Asignaciones(*Lineas.DataSet(), Columnas(*Lineas.DataSet(), Disposicion), Items, Nombres, n, -1, Nuevo, true);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Inserts one record; the reason when it cannot be stored, else empty.
QString GrabarRegistro(RecorridoRegistros &Destino, const QStringList *Disposicion, const QStringList &Items,
                       const QStringList &Nombres, int n, int Marcador, bool Nuevo, bool EsLinea, const Separadores &Sep)
{
    try {
        // The fields are looked up for every record: a detail table may make its fields anew.
        const QList<Asignacion> asignaciones = Asignaciones(*Destino.DataSet(), Columnas(*Destino.DataSet(), Disposicion),
                                                            Items, Nombres, n, Marcador, Nuevo, EsLinea);
        Destino.Insertar();
        for (const Asignacion &a : asignaciones) AsignarValor(a.campo, ValorImportado(a.item, Sep));
        Destino.Grabar();
        return QString();
    } catch (const std::exception &e) {
        Destino.Cancelar();
        QString motivo = QString::fromUtf8(e.what());
        return motivo.isEmpty() ? QStringLiteral("Error desconocido") : motivo;
    }
}

} // namespace

void TModuloDatos::ExportarRegistros(TDataSet *DataSetCab, TDataSet *DataSetLin, const QString &NombreFicheroPorDefecto,
                                     const QString &Opciones, const genemodu::Disposicion *Disposicion)
{
    // 1.
    if (!DataSetCab || !DataSetCab->Active() || (DataSetLin && !DataSetLin->Active())) {
        MensajeSegunSilencio(kInactiva);
        return;
    }
    // 2.
    const bool sinDialogo = Opciones.contains(QLatin1String("SinDialogo"));
    QString archivo = NombreFicheroPorDefecto;
    if (!sinDialogo) {
        SaveDialog1->SetTitle(QStringLiteral("Introducir el Nombre del Fichero de Texto"));
        SaveDialog1->SetFileName(NombreFicheroPorDefecto);
        if (!SaveDialog1->Execute()) return;
        archivo = SaveDialog1->FileName();
    }
    QSaveFile fichero(archivo);
    if (!fichero.open(QIODevice::WriteOnly)) {
        MensajeSegunSilencio(QStringLiteral("¡Imposible crear el fichero ASCII!. Motivo: ") + fichero.errorString());
        return;
    }
    // 3.
    Separadores sep = SeparadoresIntercambio(*this, Opciones, true);
    sep.todosLosSaltos = Disposicion != nullptr;
    CursorEspera espera;
    // 4.
    bool formato = Opciones.contains(QLatin1String("ConFormatoCampos"));
    if (!formato && !sinDialogo && !Opciones.contains(QLatin1String("SinFormatoCampos"))) formato = EsSi(kFormato);
    RecorridoRegistros cabeceras(DataSetCab);
    const int marcador = DataSetLin ? cabeceras.CamposClave() : -1;
    try {
        // The fields are looked up for every record: a detail table may make its fields anew.
        const QStringList *disposicionCab = Disposicion ? &Disposicion->Cabecera : nullptr;
        const QStringList *disposicionLin = Disposicion ? &Disposicion->Lineas : nullptr;
        if (formato) {
            EscribirLinea(fichero, LineaFormato(kCamposCabecera, Columnas(*DataSetCab, disposicionCab), marcador, sep));
            if (DataSetLin) EscribirLinea(fichero, LineaFormato(kCamposLinea, Columnas(*DataSetLin, disposicionLin), -1, sep));
        }
        // 5.
        for (cabeceras.Primero(); !cabeceras.Fin(); cabeceras.Siguiente()) {
            EscribirLinea(fichero, LineaRegistro(Columnas(*DataSetCab, disposicionCab), marcador, sep));
            if (!DataSetLin) continue;
            RecorridoRegistros lineas(DataSetLin);
            for (lineas.Primero(); !lineas.Fin(); lineas.Siguiente())
                EscribirLinea(fichero, LineaRegistro(Columnas(*DataSetLin, disposicionLin), -1, sep));
        }
    } catch (const std::exception &e) {
        fichero.cancelWriting();
        MensajeSegunSilencio(QStringLiteral("¡Imposible crear el fichero ASCII!. Motivo: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (!fichero.commit())
        MensajeSegunSilencio(QStringLiteral("¡Imposible crear el fichero ASCII!. Motivo: ") + fichero.errorString());
}

QString TModuloDatos::ImportarRegistros(TDataSet *DataSetCab, TDataSet *DataSetLin, const QString &NombreFicheroPorDefecto,
                                        const QString &Opciones, const genemodu::Disposicion *Disposicion)
{
    // 1.
    if (!DataSetCab || !DataSetCab->Active() || (DataSetLin && !DataSetLin->Active())) {
        MensajeSegunSilencio(kInactiva);
        return OpenDialog1->FileName();
    }
    const Separadores sep = SeparadoresIntercambio(*this, Opciones, false);
    // 2.
    QString archivo = NombreFicheroPorDefecto;
    if (!Opciones.contains(QLatin1String("SinDialogo"))) {
        if (!EsSi(QStringLiteral("¿Realmente desea importar registros desde un fichero de texto (ASCII)?")))
            return OpenDialog1->FileName();
        OpenDialog1->SetFilter(QString());
        OpenDialog1->SetFileName(NombreFicheroPorDefecto);
        if (!OpenDialog1->Execute()) return OpenDialog1->FileName();
        archivo = OpenDialog1->FileName();
    }
    QFile fichero(archivo);
    if (!fichero.open(QIODevice::ReadOnly)) {
        MensajeSegunSilencio(QStringLiteral("¡ El fichero ASCII origen no está preparado !"));
        return OpenDialog1->FileName();
    }
    // 3.
    LectorLineas lector(fichero);
    QString linea;
    QString danada;
    QStringList camposCabecera, camposLinea;
    bool hayCamposCabecera = false, hayCamposLinea = false;
    // A format line is told by the marker it begins with, never by a text inside a record.
    if (lector.Leer(linea, danada) && linea.startsWith(kCamposCabecera)) {
        hayCamposCabecera = true;
        camposCabecera = NombresFormato(linea, kCamposCabecera, sep);
    }
    if (lector.Leer(linea, danada) && linea.startsWith(kCamposLinea)) {
        hayCamposLinea = true;
        camposLinea = NombresFormato(linea, kCamposLinea, sep);
    }
    fichero.seek(0);
    const QStringList *disposicionCab = Disposicion ? &Disposicion->Cabecera : nullptr;
    const QStringList *disposicionLin = Disposicion ? &Disposicion->Lineas : nullptr;
    if (Disposicion && DataSetLin && !hayCamposCabecera && !hayCamposLinea) {
        QString fuera;
        try {
            fuera = FueraDeDisposicion(fichero, archivo, Columnas(*DataSetCab, disposicionCab),
                                       Columnas(*DataSetLin, disposicionLin), RecorridoRegistros(DataSetCab).CamposClave(), sep);
        } catch (const std::exception &e) {
            fuera = QString::fromUtf8(e.what());
        }
        fichero.seek(0);
        if (!fuera.isEmpty()) {
            MensajeSegunSilencio(fuera);
            return OpenDialog1->FileName();
        }
    }
    // The caller's filtering comes back as it was.
    const bool filtrada = DataSetCab->Filtered();
    DataSetCab->SetFiltered(false);
    CursorEspera espera;
    std::unique_ptr<TStringList> errores = std::make_unique<TStringList>();
    ListaErrores = errores.get();
    const bool nuevo = Opciones.contains(QLatin1String("Nuevo"));
    RecorridoRegistros cabeceras(DataSetCab);
    std::unique_ptr<RecorridoRegistros> lineas = DataSetLin ? std::make_unique<RecorridoRegistros>(DataSetLin) : nullptr;
    const int n = cabeceras.CamposClave();
    bool preguntado = false;
    // The key of the last header that could not be stored: its lines are not stored either,
    // neither on an existing document of that key nor without a header.
    QString cabeceraRechazada;
    bool hayCabeceraRechazada = false;
    // The keys of the headers of the file that were stored: a line is stored only under one
    // (without key fields, under the header before it, when that one was stored).
    QSet<QString> cabecerasGrabadas;
    bool ultimaCabeceraGrabada = false;
    int lineasOmitidas = 0;
    const auto anotar = [&](const QString &texto) {
        if (errores->Count() <= kMaxErrores) errores->Add(QString::number(errores->Count() + 1) + QStringLiteral(" - ") + texto);
    };
    try {
        // 4.
        for (int numero = 1; lector.Leer(linea, danada); ++numero) {
            if (numero == 1 && hayCamposCabecera) continue;
            if (numero == 2 && hayCamposLinea && DataSetLin) continue;
            if (linea.isEmpty() && danada.isEmpty()) continue;
            QStringList items = linea.split(sep.campo);
            if (linea.endsWith(sep.campo)) items.removeLast();
            // 5.
            const QString clave = n == 0 ? items.value(0) : QStringList(items.mid(0, n)).join(u'/');
            const bool esLinea = DataSetLin && items.value(n) != kMarcador;
            if (esLinea && hayCabeceraRechazada && clave == cabeceraRechazada) {
                ++lineasOmitidas;
                anotar(QStringLiteral("Línea omitida ") + clave + u'/' + items.value(n)
                       + QStringLiteral(": su registro no se ha grabado."));
                continue;
            }
            const bool bajoCabecera = n == 0 ? ultimaCabeceraGrabada : cabecerasGrabadas.contains(clave);
            if (esLinea && danada.isEmpty() && !bajoCabecera) {
                // A line that reads is left out; one that does not is reported as such below
                // (its storing fails before anything is written).
                if (LineaLegible(*lineas, disposicionLin, items, camposLinea, n, nuevo)) {
                    ++lineasOmitidas;
                    anotar(QStringLiteral("Línea omitida ") + clave + u'/' + items.value(n)
                           + QStringLiteral(": su registro no está en el fichero."));
                    continue;
                }
            }
            if (!esLinea) {
                hayCabeceraRechazada = false;
                ultimaCabeceraGrabada = false;
            }
            // 6. and 7.
            const QString motivo =
                !danada.isEmpty() ? danada
                : esLinea
                    ? GrabarRegistro(*lineas, disposicionLin, items, camposLinea, n, -1, nuevo, true, sep)
                    : GrabarRegistro(cabeceras, disposicionCab, items, camposCabecera, n, DataSetLin ? n : -1, nuevo, false, sep);
            if (motivo.isEmpty()) {
                if (!esLinea) {
                    cabecerasGrabadas.insert(clave);
                    ultimaCabeceraGrabada = true;
                }
                continue;
            }
            if (!esLinea) {
                hayCabeceraRechazada = true;
                cabeceraRechazada = clave;
            }
            // 9.
            const QString registro = esLinea ? clave + u'/' + items.value(n) : clave;
            anotar((esLinea ? QStringLiteral("Error grabando el registro/línea ") : QStringLiteral("Error grabando el registro "))
                   + registro + QStringLiteral(". ") + QStringLiteral("Motivo: ") + motivo);
            if (preguntado) continue;
            preguntado = true;
            const QString pregunta = esLinea ? QStringLiteral("¡Imposible grabar el registro/línea ") + registro
                                                   + QStringLiteral("!. ¿Desea continuar?. (Motivo: ") + motivo + u')'
                                             : QStringLiteral("¡Imposible grabar el registro ") + registro
                                                   + QStringLiteral("!. ¿Desea continuar?.") + kCRLF
                                                   + QStringLiteral("(Motivo: ") + motivo + u')';
            QString respuesta;
            ConfirmacionSegunSilencio(pregunta, QStringLiteral("NO"), respuesta);
            if (respuesta == QLatin1String("NO")) break;
        }
    } catch (...) {
        ListaErrores = nullptr;
        try {
            DataSetCab->SetFiltered(filtrada);
        } catch (const std::exception &) {
        }
        throw;
    }
    // 10.
    try {
        DataSetCab->SetFiltered(filtrada);
    } catch (const std::exception &) {
    }
    fichero.close();
    ListaErrores = nullptr;
    if (errores->Count() > 0) {
        if (errores->Count() > kMaxErrores - 1) errores->Add(QStringLiteral("¡Hay demasiados errores!"));
        QString omitidas;
        if (lineasOmitidas == 1) omitidas = QStringLiteral("Se ha omitido 1 línea de un registro no grabado. ");
        else if (lineasOmitidas > 1)
            omitidas = QStringLiteral("Se han omitido %1 líneas de registros no grabados. ").arg(lineasOmitidas);
        if (EsSi(QStringLiteral("Se han producido incidencias en el proceso. ") + omitidas
                 + QStringLiteral("¿Desea ver los detalles?"))) {
            if (!VisorDetalle()) throw ENoDisponible(QStringLiteral("VisualizarDetalle"));
            VisorDetalle()(QStringLiteral("Incidencias producidas en la importación"), errores->toQStringList().join(kCRLF));
        }
    }
    return OpenDialog1->FileName();
}
