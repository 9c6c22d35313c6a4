#pragma once
// TKRMTable: the keyed table of forms and data modules. It behaves like a desktop-database
// table (open by name, order by an index, move first/last/next/prior, find a key, restrict to
// a key range, filter, post, delete) while holding only one window of rows: the result of one
// "SELECT TOP" statement in key order. Moving past an end of the window, or searching for a
// key outside it, builds a statement from the current record's key values and loads the next
// window through an auxiliary query.
//
// The navigation and editing operations hide the platform data set's ones of the same names
// (First, Next, FindKey, Locate, Post …); the platform's remain reachable as TDataSet::First()
// and are what the table uses for moves inside the window. Bof()/Eof() read the real
// beginning and end of the table, not of the loaded window.
//
// Once IniciarRegistroSentencias is called, every statement the table sends to the server is
// kept, in order, in RegistroSentencias (the most recent ones only), so that callers and tests
// can see which windows were read.
//
// Files: KRMTable.cpp (model, indexes, opening, refreshing), KRMTableSentencias.cpp (window
// statements), KRMTableNavegacion.cpp (moves, searches, ranges, bookmarks),
// KRMTableEdicion.cpp (editing, master side), KRMTableFiltros.cpp (filters),
// KRMTableMarcadores.cpp (the platform's record ids kept across windows).
//
// Two kinds of bookmark: the table's own (GetBookmark, BookMark), made of key values, and the
// platform data set's (TDataSet::GetBookmark, what a grid's selected rows hold), record ids
// that the table keeps for the same rows from one window to the next once they were handed
// out; rows whose ids were never handed out are not remembered.
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMHelpers.h"
#include "platform/db/ADODataSet.h"
#include "platform/rtl/StringList.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TKRMDatabase;
class TKRMTable;
namespace server {
class NamedLock;
}

// Recognises a component of a form that reads a table whole: a lookup combo box or list box
// whose list source shows the table, or a report or sub-detail band printing it. The layers
// that define those components register one; the table asks them when it sizes its windows.
using TReconocedorUsoCompleto = std::function<bool(QObject *componente, const TKRMTable *tabla)>;

class TKRMTable : public TADOQuery, public IKRMDetalle
{
    Q_OBJECT
public:
    explicit TKRMTable(QObject *owner = nullptr);
    ~TKRMTable() override;

    // Run once the form has assigned its handlers: the form's OnNewRecord and AfterDelete
    // handlers are kept and the events bound to the table's own ones.
    void Loaded(bool designMode = false);

    // ---- properties
    bool Active() const { return fActive; }
    void SetActive(bool on);
    QString DatabaseName() const { return fDatabaseName; }
    void SetDatabaseName(const QString &name);
    bool Exclusive() const { return fExclusive; }
    void SetExclusive(bool on) { fExclusive = on; }
    bool ReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool on);
    QString IndexFieldNames() const { return fIndexFieldNames; }
    void SetIndexFieldNames(const QString &value);
    QString IndexName() const { return fIndexName; }
    void SetIndexName(const QString &value);
    QString TableName() const { return fTableName; }
    void SetTableName(const QString &value);
    QString DescendingFields() const { return fDescendingFields; }
    void SetDescendingFields(const QString &value);
    TDataSource *MasterSource() const override { return fMasterSource; }
    void SetMasterSource(TDataSource *source);
    QString MasterFields() const override { return fMasterFields; }
    void SetMasterFields(const QString &value) { fMasterFields = value; }

    // ---- opening and refreshing
    void Open();
    void Close();
    void Refresh();
    // Reads the current row again by its key, in place: the row's values change and the
    // controls show them, while the window, the position and the detail tables stay as they
    // are (the key is the same). False, with nothing changed, when the table is not browsing a
    // row, has no key, or the row is no longer there under the range and filters.
    bool RefrescarRegistro();

    // ---- filters
    QString Filter() const { return fFilter; }
    void SetFilter(const QString &text) override;
    void SetFiltered(bool on) override;
    QString FiltroWHERE() const { return fFiltroWHERE; }
    void SetFiltroWHERE(const QString &text);
    QString FiltroUsuario() const { return fFiltroUsuario; }
    void SetFiltroUsuario(const QString &text);
    QString FiltroCalculado() const { return fFiltroCalculado; }
    void SetFiltroCalculado(const QString &text);
    TFilterRecordEvent OnFilterRecord() const override { return FExtOnFilterRecord; }
    void SetOnFilterRecord(const TFilterRecordEvent &handler) override;
    // The WHERE condition of range and filters: (range) AND (filter) AND (FiltroWHERE)AND(FiltroUsuario).
    QString CalculaRangoFiltro() const;

    // ---- navigation, search, ranges, bookmarks
    bool Bof();
    bool Eof();
    // Whether the current row is the last one held and the rows held, still those read, reached
    // the end of the table's rows (of its range) when they were read: a walk over the rows just
    // read ends there without asking the server whether rows follow.
    bool EnUltimaFilaLeida() const;
    void SetBof(bool on) { fBOF = on; }
    void SetEof(bool on) { fEOF = on; }
    int IndexFieldCount() const { return int(NombresCamposIndice.size()); }
    void First();
    // First, for a walk over the rows from the start that stops on EnUltimaFilaLeida: a first
    // window read now and shorter than the block asked for holds the rows up to the table's
    // end (of its range), as a range read whole does. Rows held already at the start, not read
    // again, are left as they stand.
    void PrimeraFilaLeida();
    void Last();
    void Next();
    void Prior();
    bool FindKey(const QList<Variant> &keyValues);
    // How many times the table let go the rows it held (a close, a new window, a re-read): a
    // row found while the count moved was read from the server by that search.
    quint64 VentanasLeidas() const { return RowsReleased(); }
    void FindNearest(const QList<Variant> &keyValues);
    bool Locate(const QString &keyFields, const Variant &keyValues, TLocateOptions options = {});
    void SetRange(const QList<TVarRec> &inicio, const QList<TVarRec> &fin) override;
    void CancelRange();
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark &bookmark);
    void FreeBookmark(TBookmark &bookmark) { bookmark.clear(); }
    QString BookMark() const;
    void SetBookMark(const QString &text);
    // The current record's key values, each followed by CR LF; empty without rows.
    QString ValoresClaveTexto() const;
    // The current record's key values as text variants (unassigned without rows).
    QList<Variant> ValoresClave() const;

    // ---- editing
    void Append();
    void Post();
    // Writes a new row on the server with the statement Append, the values set and Post
    // would write (every data column: the value Valor gives for its field, converted as the
    // field converts it, else the one a post completes a null with), without the row entering
    // the rows this table holds (they show it when they are read again) and without the
    // events of a post: for a run that writes many rows it does not read back through the
    // table. A refusal of the server reaches the caller as the post's would.
    void InsertarFila(const std::function<Variant(const TField *Campo)> &Valor);
    // InsertarFila for rows 0 … Filas - 1 in that order (Valor gives a row's value for a
    // field), each row with the values InsertarFila would write: consecutive rows writing the
    // same columns go together in one statement, within the values a statement may bind. A
    // refused statement writes none of its rows and its error reaches the caller; Escritas,
    // when given, then counts the rows written before it (all of them on success).
    void InsertarFilas(qsizetype Filas, const std::function<Variant(qsizetype Fila, const TField *Campo)> &Valor,
                       qsizetype *Escritas = nullptr);
    // Whether InsertarFila writes a new row as an append and a post would: no handler hooks the
    // table's new rows, inserts or posts, and no master table gives its new rows their keys.
    bool AltaSinManejadores() const;
    void Delete();
    void EmptyTable();
    void DeleteTable();

    // ---- window statements
    QString ConstruyeSentenciaSQL(const QString &modo, const QStringList &valores,
                                  const QString &bloque);
    QString ListaCampos() const;
    QString ListaOrdenacion(const QString &direccion) const;
    QString DireccionCampo(const QString &columna, const QString &direccion) const;
    QString CondicionContinuacion(int k, const QStringList &valores, const QString &op) const;
    QString CondicionDesdeClave(int k, const QStringList &valores, const QString &modo) const;
    QString CondicionIgualdadClave(const QStringList &valores) const;
    bool EsTablaLookup() const;
    bool EsTablaInforme() const;
    bool GridMultiseleccion() const;
    QObject *GridAsociado() const;

    // ---- IKRMDetalle
    TKRMDataSource *MyDataSource() const override { return fMyDataSource; }
    void SetMyDataSource(TKRMDataSource *dataSource) override { fMyDataSource = dataSource; }
    void SetAplicandoMasterDetail(bool on) override { AplicandoMasterDetail = on; }

    // ---- state read by the other components and by tests
    QString Range() const { return fRange; }
    QString NumRegistrosBloque() const { return fNumRegistrosBloque; }
    bool EsIndiceUnico() const { return fEsIndiceUnico; }
    const QStringList &NombresCamposIndiceLista() const { return NombresCamposIndice; }
    const QStringList &TiposCamposIndiceLista() const { return TiposCamposIndice; }
    const TStringList &ListaCamposIndicesLista() const { return ListaCamposIndices; }
    bool Eliminando() const { return fEliminando; }
    // Rows whose platform bookmarks the table remembers across windows.
    int MarcadoresRecordados() const { return int(fClavePorId.size()); }
    // The statements the table sent to the server since IniciarRegistroSentencias, for looking
    // into what it asks: oldest first, the last kMaxRegistro ones. A table nobody looks into
    // keeps none.
    const QStringList &RegistroSentencias() const { return fRegistro; }
    void IniciarRegistroSentencias()
    {
        fRegistro.clear();
        fRegistrando = true;
    }
    static constexpr int kMaxRegistro = 500;

    // Components that read a table whole, registered by the layers that define them: lookup
    // controls (EsTablaLookup) and reports (EsTablaInforme).
    static void RegistrarReconocedorLookup(const TReconocedorUsoCompleto &reconocedor);
    static void RegistrarReconocedorInforme(const TReconocedorUsoCompleto &reconocedor);

    // The record lock of the pessimistic lock type (KRMTableBloqueo.cpp): with
    // SetLockType(ltPessimistic), Edit takes the server's cross-process named lock of the table
    // and the record's primary key, and fails at once, leaving the record in browse mode, when
    // another connection or process holds it; Post, Cancel and Close release it. Other lock
    // types hold no lock while editing.
    bool TieneBloqueoRegistro() const;

    bool AplicandoMasterDetail = false;
    bool Mostrar100Percent = false;
    bool Mostrar0Percent = false;
    QString NumRegistrosBloqueInicial = QStringLiteral("50");
    // For a run that only finds rows by key and appends to the table: its first, key and range
    // windows hold a few rows around the one it needs, not a browsing form's block.
    void LeerBloquesPequenos();
    // For a run that only finds its rows by key and appends to the table: its opening reads the
    // table's columns and no row (it opens empty, at its end), and each search, range, move or
    // append then reads its window as always.
    void AbrirSinFilas();

    TDataSetNotifyEvent FOldOnNewRecord;
    TDataSetNotifyEvent FOldAfterDelete;

protected:
    void InternalEdit() override;
    void InternalEditEnded() override;
    void InternalClose() override;
    // KRMTableMarcadores.cpp: record ids kept by key across window loads.
    void FieldsBound() override;
    void RowsReloaded() override;
    bool InternalBookmarkValid(qint64 id) const override;
    bool InternalGotoBookmark(qint64 id) override;
    void BookmarkTaken(const TRecord &registro) const override;

private:
    // The table's real beginning or end, read at the window's first or last row. A search
    // that finds one row by its whole key leaves both to be asked of the server when first
    // read (ExtremoSondeado), while the window it found is held: the count of RowsReleased
    // when it was found, 0 when the value is known. Any value written makes it known.
    struct TExtremoReal
    {
        bool valor = true;
        quint64 porSondear = 0;
        TExtremoReal &operator=(bool v)
        {
            valor = v;
            porSondear = 0;
            return *this;
        }
        operator bool() const { return valor; }
    };

    // KRMTableBloqueo.cpp
    QString NombreBloqueoRegistro() const;

    // KRMTable.cpp
    void CargarListaIndices();
    QStringList CargarCamposIndice(const QString &tabla, const QString &indice);
    QStringList ObtenerTiposCampos(const QString &tabla, const QStringList &columnas);
    void CalcularIndiceUnico(const QString &tabla, const QString &indice, const QString &columnas);
    void AsegurarClave();
    void CargarVentana(TADOQuery *origen);
    // Reads the table's first window again with its own statement.
    void CargarPrimeraVentana();
    void GuardarPropiedadesCampos();
    void RestaurarPropiedadesCampos();
    struct PosicionDetalle;
    QList<PosicionDetalle> GuardarPosicionDetalles() const;
    void RestaurarPosicionDetalles(const QList<PosicionDetalle> &posiciones);
    void ResolverConexion();
    TADOQuery *Auxiliar();
    // Runs one statement of the table's own (logged) on the auxiliary query.
    void EjecutarSentenciaPropia(const QString &sentencia);
    // Runs a statement on the auxiliary query and leaves it open.
    void AbrirAuxiliar(const QString &sentencia);
    void CerrarAuxiliar();
    // Loads the window of that mode through the auxiliary query.
    void CargarVentanaModo(const QString &modo, const QStringList &valores = {},
                           const QString &bloque = QString());
    // The same when the statement gives rows; when it gives none the table keeps its window
    // and the answer is false.
    bool CargarVentanaModoConFilas(const QString &modo, const QStringList &valores);
    bool CargarVentanaDeModo(const QString &modo, const QStringList &valores, const QString &bloque,
                             bool soloConFilas);
    // Whether the window holds as many rows as its statement asked for: rows may follow it.
    bool VentanaLlena() const;
    // Whether the rows held are still those of a window that reached the table's end.
    bool VentanaHastaElFinal() const;
    // Whether the row just posted is the last one held and its key certainly follows the
    // key of the row before it.
    bool NuevaFilaAlFinal() const;
    // Applies a change that needs a new first window: on an active table the window is read
    // first, and when that fails the change is undone and the table keeps its window.
    void CambiarConNuevaVentana(const std::function<void()> &aplicar,
                                const std::function<void()> &deshacer);
    QString EjecutarMetadatos(const QString &sentencia);
    void Registrar(const QString &sentencia);
    bool TieneConexion() const;

    // KRMTableSentencias.cpp
    // The statement of `modo` with `extra` (", expression AS name" …) after the select list of
    // the rows it returns.
    // `literales`, when given, are the key values' literals already written (LiteralesClave).
    QString ConstruyeSentencia(const QString &modo, const QStringList &valores, const QString &bloque,
                               const QString &extra, const QStringList *literales = nullptr);
    // The "findkey" statement with two more columns, 1 or null: whether rows of the range and
    // filters lie before the key (KRMFilasAntes) and after it (KRMFilasDespues).
    QString SentenciaFindKeyConExtremos(const QStringList &valores);
    QString LiteralClave(int i, const QString &valor) const;
    // The literals of the first k key values (each written once, used by every part).
    QStringList LiteralesClave(int k, const QStringList &valores) const;
    void AgregarOrdenacion(QString &out, const QString &direccion) const;
    void AgregarContinuacion(QString &out, int k, const QStringList &literales, const QString &op) const;
    void AgregarDesdeClave(QString &out, int k, int total, const QStringList &literales, const QString &modo) const;
    // "WHERE (" with the first m key columns equal to their literals, ")".
    void AgregarIgualdadClave(QString &out, int m, const QStringList &literales) const;
    // The same with the literals written from the first m key values as they are appended.
    void AgregarIgualdadValores(QString &out, int m, const QStringList &valores) const;
    QString OperadorContinuacion(int i, const QString &op) const;
    bool RazonTablaCompleta(const QString &modo) const;
    bool TieneCamposPersistentes() const;

    // KRMTableNavegacion.cpp
    void CargarBloqueSiguiente();
    void CargarBloqueAnterior();
    bool EsInicioReal();
    bool EsFinReal();
    bool ExtremoSondeado(TExtremoReal &extremo, bool inicio);
    bool EstaEnPrimerBloque();
    bool EstaEnUltimoBloque();
    bool SondaVacia(const QString &modo);
    bool BloqueContieneRegistroActual(const QString &modo);
    QString CondicionRango(const QList<Variant> &limites, const QString &modo) const;
    QString CondicionCampoLocate(const QString &campo, const Variant &valor, bool parcial) const;
    QStringList ValoresClaveLista() const;
    bool BuscarEnVentana(const QList<Variant> &valores);
    // The fields of the index's columns (GetFieldList), found again only when the table's
    // fields or the index changed since they were last found.
    QList<TField *> CamposIndice();
    bool GridVisible() const;
    int FilasVisiblesGrid() const;
    void PublicarEdicion();
    bool FindKeyInterno(const QList<Variant> &keyValues);

    // KRMTableMarcadores.cpp
    QList<const TField *> CamposClave() const;
    QStringList ClaveDeRegistro(const TRecord &registro, const QList<const TField *> &campos) const;
    QString CondicionIds() const;
    void ConservarIdsVentana();
    void Recordar(const TRecord &registro) const;
    void RecordarIdActual();
    void OlvidarId(qint64 id);
    void OlvidarIds() const;

    // KRMTableEdicion.cpp
    void CompletarNulos();
    void TablaNewRecord(TDataSet *dataSet);
    void CopiarCamposMaestro();
    void TablaAfterDelete(TDataSet *dataSet);
    void FinEliminacion();

    // KRMTableFiltros.cpp
    void FiltrarRegistro(TDataSet *dataSet, bool &accept);
    void EvaluarFiltroCalculado(bool &accept);
    void ComprobarFiltroCalculado(const QString &texto) const;

    bool fActive = false;
    TExtremoReal fBOF;
    TExtremoReal fEOF;
    // The rows held (RowsReleased's count when they were read) reach the end of the table's
    // rows, as a last window and a window shorter than asked for do; 0: not known.
    quint64 fVentanaHastaElFinal = 0;
    QString fFiltroWHERE;
    QString fFiltroCalculado;
    bool fReadOnly = false;
    QString fFiltroUsuario;
    QString fDatabaseName;
    bool fExclusive = false;
    QString fIndexFieldNames;
    QString fIndexName;
    QPointer<TDataSource> fMasterSource;
    QString fMasterFields;
    QString fTableName;
    QString fDescendingFields;
    TFilterRecordEvent FExtOnFilterRecord;
    QString fFilter;
    QString fRange;
    QStringList NombresCamposIndice;
    QStringList TiposCamposIndice;
    // CamposIndice's fields, the index's names they were found for, and each one's place
    // among the fields and name then.
    struct TLugarCampoIndice
    {
        qsizetype Posicion = -1;
        QString Nombre;
    };
    QList<TField *> fCamposIndice;
    QList<TLugarCampoIndice> fCamposIndiceLugares;
    QStringList fNombresCamposIndiceHallados;
    QString fNumRegistrosBloque;
    bool fAbrirSinFilas = false;
    // The fields' properties a new window's fields take again (GuardarPropiedadesCampos), in
    // the fields' order, with the table they were saved for.
    struct PropiedadesCampo
    {
        QString Nombre;
        int Tag = 0;
        int Ancho = 0;
        bool SoloLectura = false;
    };
    QString TablaPropiedades;
    QList<PropiedadesCampo> PropiedadesTFields;
    bool fEsIndiceUnico = false;
    bool SegundoIntentoFindKey = false;
    TStringList ListaCamposIndices;
    QPointer<TADOQuery> ADOQueryAux;
    bool fEliminando = false;
    QPointer<TKRMDataSource> fMyDataSource;
    QStringList fRegistro;
    bool fRegistrando = false;
    std::unique_ptr<server::NamedLock> fBloqueoRegistro;
    bool fPesimistaFueraDeLectura = false;
    // A statement InsertarFila or InsertarFilas wrote with, for the rows they write after it
    // as many and with the same columns while the table holds the same rows (KRMTableEdicion.cpp).
    struct TInsercionFila;
    // The values InsertarFila writes for a row (by column), and whether each is assigned.
    void ValoresInsercion(const std::function<Variant(const TField *Campo)> &Valor, QList<Variant> &Valores,
                          QList<bool> &Asignados);
    // The statement kept for Filas rows with the columns Asignados in the catalog Base, made
    // while the table held its rows, or (with Columnas) for the same columns of the base table.
    std::shared_ptr<const TInsercionFila> InsercionGuardada(qsizetype Filas, const QList<bool> &Asignados, const QString &Base,
                                                            const TFieldDefs *Columnas) const;
    void GuardarInsercion(TInsercionFila &&Insercion);
    // The statements kept, the last built first.
    QList<std::shared_ptr<const TInsercionFila>> fInserciones;
    // Those of every table, for a table made anew on the same columns (a module made for each
    // document of a run).
    static std::shared_ptr<const TInsercionFila> InsercionCompartida(qsizetype Filas, const QList<bool> &Asignados,
                                                                     const QString &Base, const TFieldDefs &Columnas);
    static void CompartirInsercion(const std::shared_ptr<const TInsercionFila> &Insercion);
    static QList<std::shared_ptr<const TInsercionFila>> &InsercionesCompartidas();
    // Record ids of the rows whose platform bookmarks were handed out, by the row's identity
    // (key values, and primary key for a non-unique index) and back (key values followed by
    // the identity), for the range, filters and index of fCondicionIds. Handing a bookmark out
    // (a const operation) adds to them.
    mutable QHash<QString, qint64> fIdPorClave;
    mutable QHash<qint64, QStringList> fClavePorId;
    mutable QString fCondicionIds;
};
