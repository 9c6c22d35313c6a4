// TKRMTable: the real beginning and end of the table, moves with new windows at the window's
// edges, key searches on the server, locating by any fields, key ranges and bookmarks made of
// key values.
#include "genew/datos/KRMTable.h"
#include "genew/datos/KRMLecturaUnica.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString kTodaLaTabla = QStringLiteral("100 PERCENT");

QByteArray BytesUtf16(const QString &texto)
{
    return QByteArray(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2);
}

QString TextoUtf16(const QByteArray &bytes)
{
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

// Texts of the key values: numbers as the platform writes them (the literals read them back
// with the same regional settings).
QStringList Textos(const QList<Variant> &valores)
{
    QStringList out;
    out.reserve(valores.size());
    for (const Variant &v : valores) out << (v.isNullOrEmpty() ? QString() : v.toString());
    return out;
}

QList<Variant> VariantesDeTexto(const QStringList &textos)
{
    QList<Variant> out;
    out.reserve(textos.size());
    for (const QString &t : textos) out << Variant(t);
    return out;
}

// Range bounds compare as Delphi variants do: numbers by value, anything else by its text.
bool LimitesIguales(const Variant &a, const Variant &b)
{
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return a.isNullOrEmpty() && b.isNullOrEmpty();
    if (a.isNumeric() && b.isNumeric()) return CompareNumbers(a, b) == 0;
    return a.toString() == b.toString();
}

// Whether an integer value given and one found in a column of integers are the same number.
bool EsEnteroIgual(TFieldType tipo, const Variant &dado, const Variant &hallado)
{
    return IsIntegerFieldType(tipo) && dado.isInteger() && hallado.isInteger() && dado.toInt64() == hallado.toInt64();
}

bool EsTipoTexto(TFieldType t)
{
    return t == TFieldType::ftString || t == TFieldType::ftFixedChar || t == TFieldType::ftWideString;
}

bool EsTipoFecha(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime;
}

// Disables a grid's controls while a search or move works, whatever leaves it.
class ControlesDesactivados
{
public:
    ControlesDesactivados(TDataSet *ds, bool activo) : m_ds(activo ? ds : nullptr)
    {
        if (m_ds) m_ds->DisableControls();
    }
    ~ControlesDesactivados()
    {
        if (m_ds) m_ds->EnableControls();
    }
    ControlesDesactivados(const ControlesDesactivados &) = delete;
    ControlesDesactivados &operator=(const ControlesDesactivados &) = delete;

private:
    TDataSet *m_ds;
};

} // namespace

// ---------------------------------------------------------------- key values

QString TKRMTable::ValoresClaveTexto() const
{
    if (!fActive || !TDataSet::Active() || TDataSet::IsEmpty()) return QString();
    QString out;
    for (const QString &c : NombresCamposIndice) {
        const TField *f = FindField(c);
        out += (f ? f->AsString() : QString()) + QStringLiteral("\r\n");
    }
    return out;
}

QList<Variant> TKRMTable::ValoresClave() const
{
    QList<Variant> out;
    const bool conFilas = fActive && TDataSet::Active() && !TDataSet::IsEmpty();
    for (const QString &c : NombresCamposIndice) {
        const TField *f = conFilas ? FindField(c) : nullptr;
        out << (f ? Variant(f->AsString()) : Variant());
    }
    return out;
}

QStringList TKRMTable::ValoresClaveLista() const
{
    return Textos(ValoresClave());
}

// ---------------------------------------------------------------- real beginning and end

bool TKRMTable::Bof()
{
    if (fNumRegistrosBloque != kTodaLaTabla) {
        if (TDataSet::Bof()) return ExtremoSondeado(fBOF, true);
        fBOF = false;
        return false;
    }
    fBOF = TDataSet::Bof();
    return fBOF;
}

bool TKRMTable::Eof()
{
    if (fNumRegistrosBloque != kTodaLaTabla) {
        if (TDataSet::Eof()) return ExtremoSondeado(fEOF, false);
        fEOF = false;
        return false;
    }
    fEOF = TDataSet::Eof();
    return fEOF;
}

bool TKRMTable::EnUltimaFilaLeida() const
{
    return fActive && TDataSet::Active() && State() == TDataSetState::dsBrowse && !TDataSet::IsEmpty()
        && VentanaHastaElFinal() && TDataSet::RecNo() == TDataSet::RecordCount();
}

bool TKRMTable::ExtremoSondeado(TExtremoReal &extremo, bool inicio)
{
    if (extremo.porSondear == 0) return extremo;
    // The window found is held still: the probe asks from its row, unless a row is being
    // edited, whose key may not be the row's yet. A window let go since has had its own
    // edges written, or keeps the value the search left.
    if (extremo.porSondear != RowsReleased()) {
        extremo.porSondear = 0;
        return extremo;
    }
    if (State() != TDataSetState::dsBrowse) return extremo;
    extremo = inicio ? EsInicioReal() : EsFinReal();
    return extremo;
}

bool TKRMTable::SondaVacia(const QString &modo)
{
    const QString bloque = fNumRegistrosBloque;
    const QString sentencia = ConstruyeSentenciaSQL(modo, ValoresClaveLista(), QStringLiteral("1"));
    fNumRegistrosBloque = bloque;
    // Only whether a row exists matters: the auxiliary query runs the statement without
    // building fields and records for the answer, and stays closed.
    TADOQuery *aux = Auxiliar();
    aux->Close();
    aux->SetSQLText(sentencia);
    Registrar(sentencia);
    return !aux->CommandReturnsRows();
}

bool TKRMTable::EsInicioReal()
{
    return SondaVacia(QStringLiteral("prior"));
}

bool TKRMTable::EsFinReal()
{
    return SondaVacia(QStringLiteral("next"));
}

bool TKRMTable::BloqueContieneRegistroActual(const QString &modo)
{
    const QString bloque = fNumRegistrosBloque;
    const QList<Variant> claves = ValoresClave();
    const QString sentencia = ConstruyeSentenciaSQL(modo, {}, QString());
    fNumRegistrosBloque = bloque;
    if (claves.isEmpty()) return false;
    AbrirAuxiliar(sentencia);
    bool hallado = false;
    try {
        const Variant valores = claves.size() > 1 ? Variant::fromArray(claves) : claves.first();
        hallado = ADOQueryAux->Locate(NombresCamposIndice.join(u';'), valores);
    } catch (...) {
        CerrarAuxiliar();
        throw;
    }
    CerrarAuxiliar();
    return hallado;
}

bool TKRMTable::EstaEnPrimerBloque()
{
    return BloqueContieneRegistroActual(QStringLiteral("first"));
}

bool TKRMTable::EstaEnUltimoBloque()
{
    return BloqueContieneRegistroActual(QStringLiteral("last"));
}

// ---------------------------------------------------------------- moves

void TKRMTable::PublicarEdicion()
{
    if (State() == TDataSetState::dsEdit) Post();
}

void TKRMTable::First()
{
    PublicarEdicion();
    if (Bof()) return;
    if (fNumRegistrosBloque == kTodaLaTabla) {
        TDataSet::First();
    } else {
        CargarPrimeraVentana();
    }
    fBOF = true;
    fEOF = TDataSet::Eof();
}

void TKRMTable::PrimeraFilaLeida()
{
    const quint64 antes = RowsReleased();
    First();
    bool numero = false;
    const int pedidas = fNumRegistrosBloque.toInt(&numero);
    if (RowsReleased() != antes && numero && pedidas > 0 && TDataSet::Active() && State() == TDataSetState::dsBrowse
        && qsizetype(Records().size()) < pedidas)
        fVentanaHastaElFinal = RowsReleased();
}

void TKRMTable::Last()
{
    PublicarEdicion();
    if (Eof()) return;
    if (fNumRegistrosBloque == kTodaLaTabla) {
        TDataSet::Last();
    } else {
        QPointer<TKRMDataSource> origen = fMyDataSource && fMyDataSource->DataSet() == this ? fMyDataSource : nullptr;
        if (origen) origen->SetDataSet(nullptr);
        try {
            CargarVentanaModo(QStringLiteral("last"));
            TDataSet::Last();
        } catch (...) {
            if (origen) origen->SetDataSet(this);
            throw;
        }
        if (origen) {
            origen->SetDataSet(this);
            // The data source was away while the window moved: its controls and the details
            // it drives follow the last row now.
            DataEvent(TDataEvent::deDataSetChange);
        }
        // A last window shorter than asked for holds the whole table; a full one may have
        // rows before it, which moving back past its first row looks for.
        fBOF = !VentanaLlena();
    }
    fEOF = true;
}

void TKRMTable::Next()
{
    PublicarEdicion();
    TDataSet::Next();
    if (TDataSet::Eof()) CargarBloqueSiguiente();
}

void TKRMTable::Prior()
{
    PublicarEdicion();
    TDataSet::Prior();
    if (TDataSet::Bof()) CargarBloqueAnterior();
}

void TKRMTable::CargarBloqueSiguiente()
{
    const bool finVentana = TDataSet::Eof();
    // An end left to a probe is asked below as one not known to be reached (a window that
    // short probes first).
    if (fEOF.porSondear != 0) fEOF = false;
    if (finVentana && Eof()) return;
    // After a full window rows most likely follow: they are read at once, and no rows means
    // the real end; a window read so follows the row just read, so rows lie before it. After
    // a short window (or with a grid, whose window keeps the visible rows before the current
    // one) a probe asks first, as rows may have been added since.
    if (finVentana && !GridVisible() && VentanaLlena()) {
        fEOF = !CargarVentanaModoConFilas(QStringLiteral("next"), ValoresClaveLista());
        if (!fEOF) fBOF = false;
        return;
    }
    if (finVentana && !Eof() && EsFinReal()) {
        fEOF = true;
        return;
    }
    fEOF = false;
    const int filas = GridVisible() ? FilasVisiblesGrid() - 1 : 0;
    if (filas > 0) TDataSet::MoveBy(-filas);
    CargarVentanaModo(QStringLiteral("next"), ValoresClaveLista());
    if (Bof()) fBOF = EsInicioReal();
    if (filas > 0) TDataSet::MoveBy(filas);
}

void TKRMTable::CargarBloqueAnterior()
{
    const bool inicioVentana = TDataSet::Bof();
    if (fBOF.porSondear != 0) fBOF = false;
    if (inicioVentana && Bof()) return;
    // The same backwards (see CargarBloqueSiguiente).
    if (inicioVentana && !GridVisible() && VentanaLlena()) {
        fBOF = !CargarVentanaModoConFilas(QStringLiteral("prior"), ValoresClaveLista());
        if (fBOF) return;
        TDataSet::Last();
        fEOF = false;
        return;
    }
    if (inicioVentana && !Bof() && EsInicioReal()) {
        fBOF = true;
        return;
    }
    fBOF = false;
    const int filas = GridVisible() ? FilasVisiblesGrid() - 1 : 0;
    if (filas > 0) TDataSet::MoveBy(filas);
    CargarVentanaModo(QStringLiteral("prior"), ValoresClaveLista());
    TDataSet::Last();
    if (Eof()) fEOF = EsFinReal();
    if (filas > 0) TDataSet::MoveBy(-filas);
}

// ---------------------------------------------------------------- searches

bool TKRMTable::BuscarEnVentana(const QList<Variant> &valores)
{
    if (!TDataSet::Active() || valores.isEmpty()) return false;
    // A whole unique key names one row at most: rows read in key order find it next to the
    // current one. Its fields are the key's, given as they are.
    const bool unica = fEsIndiceUnico && valores.size() == NombresCamposIndice.size()
        && std::none_of(valores.begin(), valores.end(), [](const Variant &v) { return v.isNullOrEmpty(); });
    const Variant clave = valores.size() > 1 ? Variant::fromArray(valores) : valores.first();
    if (unica) return TDataSet::LocateUnique(CamposIndice(), clave);
    return TDataSet::Locate(NombresCamposIndice.mid(0, valores.size()).join(u';'), clave);
}

QList<TField *> TKRMTable::CamposIndice()
{
    const QList<TField *> &campos = Fields();
    bool vigentes = fNombresCamposIndiceHallados == NombresCamposIndice && fCamposIndice.size() == fCamposIndiceLugares.size();
    for (qsizetype i = 0; vigentes && i < fCamposIndice.size(); ++i) {
        // Each field is still the one in its place (compared before it is read), with its name.
        const TLugarCampoIndice &lugar = fCamposIndiceLugares.at(i);
        vigentes = lugar.Posicion >= 0 && lugar.Posicion < campos.size() && campos.at(lugar.Posicion) == fCamposIndice.at(i)
            && campos.at(lugar.Posicion)->FieldName() == lugar.Nombre;
    }
    if (vigentes) return fCamposIndice;
    fCamposIndice.clear();
    fCamposIndiceLugares.clear();
    fNombresCamposIndiceHallados.clear();
    QList<TField *> halladas = GetFieldList(NombresCamposIndice);
    QList<TLugarCampoIndice> lugares;
    for (const TField *f : halladas) lugares.append({campos.indexOf(f), f->FieldName()});
    fCamposIndice = std::move(halladas);
    fCamposIndiceLugares = std::move(lugares);
    fNombresCamposIndiceHallados = NombresCamposIndice;
    return fCamposIndice;
}

bool TKRMTable::FindKey(const QList<Variant> &keyValues)
{
    if (fEliminando || !fActive || !TDataSet::Active()) return false;
    if (keyValues.size() > NombresCamposIndice.size())
        DatabaseError(QStringLiteral("List index out of bounds (%1)").arg(NombresCamposIndice.size()));
    if (keyValues.isEmpty()) return false;
    bool resultado = false;
    try {
        resultado = FindKeyInterno(keyValues);
    } catch (...) {
        SegundoIntentoFindKey = false;
        CerrarAuxiliar();
        throw;
    }
    SegundoIntentoFindKey = false;
    CerrarAuxiliar();
    return resultado;
}

bool TKRMTable::FindKeyInterno(const QList<Variant> &keyValues)
{
    if (BuscarEnVentana(keyValues)) return true;
    if (SegundoIntentoFindKey) {
        SegundoIntentoFindKey = false;
        return false;
    }
    const QStringList textos = Textos(keyValues);
    {
        ControlesDesactivados controles(this, GridVisible());
        // With a value for every key column the found record's key is the one given. A table
        // with a grid reads at once whether rows lie before and after it, which its window
        // needs: the statement itself tells (its last two columns), so the search is one
        // statement. Any other table asks when its beginning or end is first read, from the
        // row found (ExtremoSondeado): a caller that only reads the row runs no probe. With
        // fewer values the found record is known only once the rows are loaded, and the
        // probes run after the statement on the same snapshot.
        const bool claveEntera = textos.size() == NombresCamposIndice.size();
        const bool extremosEnLaSentencia = claveEntera && GridAsociado();
        std::optional<LecturaUnica> lectura;
        if (!claveEntera) lectura.emplace(Connection());
        const QString sentencia = extremosEnLaSentencia
            ? SentenciaFindKeyConExtremos(textos)
            : ConstruyeSentenciaSQL(QStringLiteral("findkey"), textos, QString());
        TADOQuery *aux = Auxiliar();
        aux->Close();
        aux->SetSQLText(sentencia);
        Registrar(sentencia);
        // The statement's rows become the window when the first one has the key given: the
        // given texts and the row's, each written as a literal of its key column, are the same
        // whatever their case. The row's texts are those of the table's fields, which have the
        // columns of the statement (its field list is theirs).
        const int n = std::min(int(NombresCamposIndice.size()), int(textos.size()));
        bool filasAntes = false;
        bool filasDespues = false;
        const auto tieneLaClave = [&](const TFieldDefs &columnas, const QList<QList<Variant>> &filas) {
            if (filas.isEmpty()) return false;
            if (extremosEnLaSentencia) {
                const QList<Variant> &primera = filas.first();
                filasAntes = !primera.value(columnas.Count() - 2).isNullOrEmpty();
                filasDespues = !primera.value(columnas.Count() - 1).isNullOrEmpty();
            }
            for (int i = 0; i < n; ++i) {
                const int c = columnas.IndexOf(NombresCamposIndice[i]);
                // An integer given for an integer column is the same literal as an equal
                // integer found: its text is the number's own, and so is the field's.
                if (c >= 0 && EsEnteroIgual(columnas[c].DataType, keyValues.value(i), filas.first().value(c)))
                    continue;
                const TField *f = c >= 0 ? FindField(columnas[c].Name) : nullptr;
                const Variant valor = c >= 0 ? NormalizeForType(columnas[c].DataType, columnas[c].Size,
                                                                filas.first().value(c))
                                             : Variant();
                const QString texto = f ? f->AsStringOf(valor) : valor.toString();
                const QString dadoTexto = textos[i].trimmed();
                const QString halladoTexto = texto.trimmed();
                // The same text is the same literal.
                if (dadoTexto == halladoTexto) continue;
                const QString dado = LiteralClave(i, dadoTexto);
                const QString hallado = LiteralClave(i, halladoTexto);
                if (dado.compare(hallado, Qt::CaseInsensitive) != 0) return false;
            }
            return true;
        };
        const TKeepDefaultFields mismosCampos(this);
        GuardarPropiedadesCampos();
        // Handed by reference: the check's many captures are not copied onto the heap.
        if (!CloneResultOf(aux, std::ref(tieneLaClave), extremosEnLaSentencia ? 2 : 0)) return false;
        RestaurarPropiedadesCampos();
        // The found row: the first one, or the one with the key in a whole-table window. A
        // whole unique key names no row but the first, which has it: it is taken as found.
        const bool unica = fEsIndiceUnico && claveEntera
            && std::none_of(keyValues.begin(), keyValues.end(), [](const Variant &v) { return v.isNullOrEmpty(); });
        if (!(unica && TDataSet::LocateFirstLoaded()) && !BuscarEnVentana(keyValues)) {
            const QString campos = NombresCamposIndice.mid(0, keyValues.size()).join(u';');
            const Variant clave = keyValues.size() > 1 ? Variant::fromArray(keyValues) : keyValues.first();
            if (!TDataSet::Locate(campos, clave, TLocateOption::loCaseInsensitive)) TDataSet::First();
        }
        if (extremosEnLaSentencia) {
            fBOF = !filasAntes;
            fEOF = !filasDespues;
        } else if (claveEntera) {
            // Until asked, the row found is taken for one with rows on either side.
            fBOF = false;
            fEOF = false;
            fBOF.porSondear = RowsReleased();
            fEOF.porSondear = RowsReleased();
        } else {
            fBOF = EsInicioReal();
            fEOF = EsFinReal();
        }
    }
    if (GridAsociado()) {
        bool ok = false;
        const int inicial = NumRegistrosBloqueInicial.toInt(&ok);
        if (ok && RecordCount() < inicial && !fBOF) {
            if (EstaEnPrimerBloque()) First();
            else if (EstaEnUltimoBloque()) Last();
            SegundoIntentoFindKey = true;
            return FindKeyInterno(keyValues);
        }
    }
    if (!RazonTablaCompleta(QString())) return true;
    // A whole-table window: the table is read from its first row and the key found in it.
    CargarPrimeraVentana();
    SegundoIntentoFindKey = true;
    return FindKeyInterno(keyValues);
}

void TKRMTable::FindNearest(const QList<Variant> &keyValues)
{
    if (fEliminando || !fActive || !TDataSet::Active()) return;
    if (keyValues.size() > NombresCamposIndice.size())
        DatabaseError(QStringLiteral("List index out of bounds (%1)").arg(NombresCamposIndice.size()));
    try {
        AbrirAuxiliar(ConstruyeSentenciaSQL(QStringLiteral("findnearest"), Textos(keyValues), QStringLiteral("1")));
        if (!ADOQueryAux->IsEmpty()) {
            CargarVentana(ADOQueryAux);
            CerrarAuxiliar();
            fBOF = EsInicioReal();
            fEOF = EsFinReal();
            if (GridAsociado()) {
                const QList<Variant> clave = ValoresClave();
                if (EstaEnPrimerBloque()) {
                    if (Bof()) Next();
                    First();
                } else {
                    Last();
                }
                FindKey(clave);
            }
        } else {
            CerrarAuxiliar();
            if (Eof()) First();
            Last();
        }
    } catch (...) {
        CerrarAuxiliar();
        throw;
    }
    CerrarAuxiliar();
}

QString TKRMTable::CondicionCampoLocate(const QString &campo, const Variant &valor, bool parcial) const
{
    const QString nombre = campo.contains(u' ') ? u'[' + campo + u']' : campo;
    QString op = QStringLiteral("=");
    QString texto;
    if (valor.isNullOrEmpty()) {
        texto = QStringLiteral("Null");
    } else {
        const TField *f = FindField(campo);
        const TFieldType tipo = f ? f->DataType() : TFieldType::ftString;
        texto = VariantATexto(valor);
        if (EsTipoTexto(tipo)) {
            if (parcial && !texto.isEmpty()) {
                texto += u'%';
                op = QStringLiteral(" like ");
            }
            texto = Entrecomillar(texto);
        } else if (EsTipoFecha(tipo)) {
            texto = ValorSQL(valor.isDateTime() ? valor.toString() : texto, QStringLiteral("datetime"), campo);
        } else if (tipo == TFieldType::ftFloat || tipo == TFieldType::ftCurrency || tipo == TFieldType::ftBCD
                   || tipo == TFieldType::ftFMTBcd) {
            texto = ValorSQL(valor.toString(), QStringLiteral("decimal"), campo);
        } else if (tipo == TFieldType::ftInteger || tipo == TFieldType::ftSmallint || tipo == TFieldType::ftWord
                   || tipo == TFieldType::ftAutoInc || tipo == TFieldType::ftLargeint) {
            texto = QString::number(valor.toInt64());
        } else {
            texto = Entrecomillar(texto);
        }
    }
    return u'(' + nombre + op + texto + u')';
}

bool TKRMTable::Locate(const QString &keyFields, const Variant &keyValues, TLocateOptions options)
{
    if (fEliminando) return false;
    const QString clave = NombresCamposIndice.join(u';');
    if (!clave.isEmpty() && keyFields == clave) {
        QList<Variant> valores;
        if (NombresCamposIndice.size() == 1) {
            valores << Variant(VariantATexto(keyValues));
        } else {
            for (const Variant &v : keyValues.items()) {
                QString t = v.toString();
                if (v.type() == VarType::Double || v.type() == VarType::Decimal) t.replace(u',', u'.');
                valores << Variant(t);
            }
        }
        return FindKey(valores);
    }
    if (!fActive || !TDataSet::Active()) return false;
    if (TDataSet::Locate(keyFields, keyValues, options)) return true;
    if (NombresCamposIndice.isEmpty()) return false;

    const QString lista = NombresCamposIndice.join(u',');
    QString condicion;
    if (keyFields.contains(u';')) {
        const QStringList campos = keyFields.split(u';');
        QStringList partes;
        for (int i = 0; i < campos.size(); ++i)
            partes << CondicionCampoLocate(campos[i], keyValues.isArray() ? keyValues.items().value(i) : Variant(),
                                           false);
        condicion = partes.join(QStringLiteral(" AND "));
    } else {
        condicion = keyFields + QStringLiteral(" = ") + Entrecomillar(VariantATexto(keyValues));
    }
    const QString W = CalculaRangoFiltro();
    if (!W.isEmpty()) condicion += QStringLiteral(" AND ") + W;
    AbrirAuxiliar(QStringLiteral("SELECT TOP 1 ") + lista + QStringLiteral(" FROM ") + fTableName
                  + QStringLiteral(" WHERE ") + condicion + QStringLiteral(" ORDER BY ") + lista);
    if (ADOQueryAux->IsEmpty()) {
        CerrarAuxiliar();
        return false;
    }
    QList<Variant> valores;
    for (const TField *f : ADOQueryAux->Fields()) valores << Variant(f->AsString());
    CerrarAuxiliar();
    return FindKey(valores.mid(0, NombresCamposIndice.size()));
}

// ---------------------------------------------------------------- ranges

QString TKRMTable::CondicionRango(const QList<Variant> &limites, const QString &modo) const
{
    const QString op = modo == QLatin1String("Desde") ? QStringLiteral(">") : QStringLiteral("<");
    const int total = int(limites.size());
    const auto v = [&](int i) { return LiteralClave(i, limites[i].toString()); };
    const auto F = [&](int i) { return NombresCamposIndice.value(i); };
    if (total == 1 && !limites[0].isNullOrEmpty()) return u'(' + F(0) + op + QStringLiteral("= ") + v(0) + u')';
    std::function<QString(int)> condicion = [&](int k) -> QString {
        if (k <= 0) return total == 0 ? QStringLiteral("(1=2)") : QString();
        if (k == 1) return limites[0].isNullOrEmpty() ? QString() : u'(' + F(0) + op + v(0) + u')';
        QString iguales;
        for (int i = 0; i < k - 1; ++i)
            if (!limites[i].isNullOrEmpty()) iguales += F(i) + QStringLiteral(" = ") + v(i) + QStringLiteral(" AND ");
        if (limites[k - 1].isNullOrEmpty()) {
            if (iguales.endsWith(QLatin1String(" AND "))) iguales.chop(5);
        } else {
            iguales += F(k - 1) + op + (k == total ? QStringLiteral("= ") : QString()) + v(k - 1);
        }
        const QString resto = condicion(k - 1);
        if (!iguales.isEmpty() && !resto.isEmpty()) return QStringLiteral("((") + iguales + QStringLiteral(") OR ") + resto + u')';
        if (!iguales.isEmpty()) return u'(' + iguales + u')';
        return resto;
    };
    return condicion(total);
}

void TKRMTable::SetRange(const QList<TVarRec> &inicio, const QList<TVarRec> &fin)
{
    bool *bandera = fMyDataSource ? &fMyDataSource->AplicandoSetRange : nullptr;
    const bool anteriorBandera = bandera ? *bandera : false;
    if (bandera) *bandera = true;
    QPointer<TKRMDataSource> origen = fMyDataSource;
    const auto restaurar = [&] {
        if (origen && bandera) origen->AplicandoSetRange = anteriorBandera;
    };
    try {
        if (AplicandoMasterDetail && !fActive && fDatabaseName.isEmpty()) SetDatabaseName(QString());
        const int n = int(std::max(inicio.size(), fin.size()));
        AsegurarClave();
        const int k = int(NombresCamposIndice.size());
        int iguales = 0;
        while (iguales < n && iguales < inicio.size() && iguales < fin.size()
               && LimitesIguales(VarRecAVariant(inicio[iguales]), VarRecAVariant(fin[iguales])))
            ++iguales;
        // A table whose key is not known yet takes no condition from equal bounds: its range
        // stays empty and the key is read again at the next range or opening. A company table
        // is made the first time it opens, and its master can reach a detail table before
        // that. Bounds that differ, or more bounds than a known key has columns, are an error.
        if (n > k && (k > 0 || iguales < n))
            DatabaseError(QStringLiteral("El rango de la tabla %1 tiene %2 valores y su clave %3 campos")
                              .arg(objectName().isEmpty() ? fTableName : objectName())
                              .arg(n)
                              .arg(k));
        QList<Variant> bajos(n), altos(n);
        for (int i = 0; i < n; ++i) bajos[i] = altos[i] = Variant::null();
        QString rango;
        int i = 0;
        for (; i < n && i < inicio.size() && i < fin.size(); ++i) {
            const Variant a = VarRecAVariant(inicio[i]);
            const Variant b = VarRecAVariant(fin[i]);
            if (!LimitesIguales(a, b)) break;
            if (k > 0 && !a.isNullOrEmpty())
                rango += u'(' + NombresCamposIndice[i] + QStringLiteral(" = ") + LiteralClave(i, a.toString())
                    + QStringLiteral(") AND ");
        }
        if (i >= n) {
            if (rango.endsWith(QLatin1String(" AND "))) rango.chop(5);
        } else {
            for (int j = i; j < n; ++j) {
                bajos[j] = j < inicio.size() ? VarRecAVariant(inicio[j]) : Variant::null();
                altos[j] = j < fin.size() ? VarRecAVariant(fin[j]) : Variant::null();
            }
            const QString desde = CondicionRango(bajos, QStringLiteral("Desde"));
            if (!desde.isEmpty()) rango += desde + QStringLiteral(" AND ");
            const QString hasta = CondicionRango(altos, QStringLiteral("Hasta"));
            rango += hasta;
            if (hasta.isEmpty() && rango.endsWith(QLatin1String(" AND "))) rango.chop(5);
        }
        if (fActive || AplicandoMasterDetail) {
            if (!rango.isEmpty()) {
                const QString anterior = fRange;
                fRange = rango;
                ControlesDesactivados controles(this, GridVisible());
                try {
                    CargarVentanaModo(QStringLiteral("range"));
                } catch (...) {
                    fRange = anterior;
                    throw;
                }
                fBOF = true;
                fEOF = TDataSet::IsEmpty();
                fActive = true;
            } else {
                CancelRange();
            }
        } else {
            fRange = rango;
        }
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}

void TKRMTable::CancelRange()
{
    fRange.clear();
    if (fActive) {
        Close();
        Open();
    }
}

// ---------------------------------------------------------------- bookmarks

TBookmark TKRMTable::GetBookmark() const
{
    return BytesUtf16(ValoresClaveTexto());
}

void TKRMTable::GotoBookmark(const TBookmark &bookmark)
{
    QStringList lineas = TextoUtf16(bookmark).split(QStringLiteral("\r\n"));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    FindKey(VariantesDeTexto(lineas));
}

QString TKRMTable::BookMark() const
{
    return QStringLiteral("TKRMTable") + ValoresClaveTexto();
}

void TKRMTable::SetBookMark(const QString &text)
{
    if (!fActive) return;
    try {
        if (text.left(9) == QLatin1String("TKRMTable")) {
            GotoBookmark(BytesUtf16(text.mid(9)));
            return;
        }
        const TBookmark propio = BytesUtf16(text);
        try {
            TDataSet::GotoBookmark(propio);
        } catch (...) {
            Requery();
            TDataSet::GotoBookmark(propio);
        }
    } catch (...) {
    }
}
