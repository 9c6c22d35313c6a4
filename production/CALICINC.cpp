// TfCALICINC: the controls, columns and statement of the non-conformity query, its checks, the
// related-document range on the loaded rows and the calculated fields of each row.
#include "production/CALICINC.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALINCON.h"
#include "production/ProduccionSQL.h"

#include "ui_CALICINC.h"

namespace {

// The field of the row at its key position (key values joined by ";"); Null when there is
// none, or when a key that must be a number is not one.
Variant MirarValor(const QString &Tabla, const QString &Clave, bool ClaveNumerica, const QString &Campo)
{
    if (!ModuloDatos || Clave.isEmpty()) return Variant();
    if (ClaveNumerica)
        for (const QString &parte : Clave.split(u';')) {
            // Each part of a joined key is checked by itself before the database is asked: "120;3"
            // passes, while "120;x" ends here with Null.
            int valor = 0;
            if (!produccion::EnteroDe(parte, valor)) return Variant();
        }
    try {
        const Variant fila = ModuloDatos->MirarRegistroSinTabla(Tabla, Clave, Campo);
        // One field is asked for, so its value is the first element of the answer; anything but a
        // filled array counts as no row.
        return fila.isArray() && fila.count() > 0 ? fila[0] : Variant();
    } catch (const std::exception &) {
        // A failed lookup ends as Null, like a missing row, so the other calculated fields of the
        // row are still filled.
        return Variant();
    }
}

// Text form of MirarValor: Null and empty values both become an empty string, so callers can store
// the result without a test of their own.
QString Mirar(const QString &Tabla, const QString &Clave, bool ClaveNumerica, const QString &Campo)
{
    const Variant valor = MirarValor(Tabla, Clave, ClaveNumerica, Campo);
    return valor.isNullOrEmpty() ? QString() : ConvertirVariantEnCadena(valor);
}

} // namespace

QString TfCALICINC::TituloPrograma()
{
    return QStringLiteral("Consulta de Informes de No Conformidad");
}

// The order matters: widgets are created and copied into the members, fields and columns are
// declared, the definition goes to Preparar, and this form's own handlers are set after it. The
// lambdas stored here run later through this, so they read the controls as they stand at that
// time.
TfCALICINC::TfCALICINC(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("Query1")), ui(new Ui::TfCALICINC)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fCALICINC"));
    DBGrid1 = ui->DBGrid1;
    pbTotales = ui->pbTotales;
    pbAplicar = ui->pbAplicar;
    pbImprimir = ui->pbImprimir;
    pbSalir = ui->pbSalir;
    pbAccederA_InformeInspeccion = ui->pbAccederA_InformeInspeccion;
    EditDesdeInforme = ui->EditDesdeInforme;
    EditHastaInforme = ui->EditHastaInforme;
    EditDesdeFecha = ui->EditDesdeFecha;
    EditHastaFecha = ui->EditHastaFecha;
    EditDesdeDocumento = ui->EditDesdeDocumento;
    EditHastaDocumento = ui->EditHastaDocumento;
    EditDesdeDocRelacionado = ui->EditDesdeDocRelacionado;
    EditHastaDocRelacionado = ui->EditHastaDocRelacionado;
    Resueltos = ui->Resueltos;
    NoResueltos = ui->NoResueltos;
    Inutilidad = ui->Inutilidad;
    Recuperable = ui->Recuperable;
    Retenida = ui->Retenida;
    Normal = ui->Normal;
    Improcedente = ui->Improcedente;
    EditTotalCantidad = ui->EditTotalCantidad;
    EditNombreOperario = ui->EditNombreOperario;
    EditNombreOperarioComprob = ui->EditNombreOperarioComprob;
    for (TSpeedButton *b : {pbTotales, pbAplicar, pbAccederA_InformeInspeccion, pbImprimir, pbSalir}) b->SetHint(b->toolTip());

    using T = TFieldType;
    // Each entry gives name, type, text size and, where the last value is true, a calculated
    // field. Those six are the ones CalcularCampos writes, so a new calculated field needs an
    // entry here and a line there.
    CamposQuery({{"NumeroInforme", T::ftInteger},
                 {"Fecha", T::ftDateTime},
                 {"Origen", T::ftString, 20},
                 {"NumeroDocumento", T::ftString, 20},
                 {"CodigoCuenta", T::ftInteger},
                 {"CodigoArticulo", T::ftString, 30},
                 {"Cantidad", T::ftFloat},
                 {"TipoNC", T::ftString, 15},
                 {"Situacion", T::ftString, 15},
                 {"Declarante", T::ftString, 40},
                 {"GrAnalisisDescripcionNC", T::ftString, 10},
                 {"GrAnalisisAccInmediataNC", T::ftString, 10},
                 {"GrAnalisisRepercusionNC", T::ftString, 10},
                 {"GrAnalisisMotivoNC", T::ftString, 10},
                 {"GrAnalisisAccCorrectoraNC", T::ftString, 10},
                 {"OpAccCorrectora", T::ftSmallint},
                 {"OpCompAccCorrectora", T::ftSmallint},
                 {"FechaPrevistaResolucion", T::ftDateTime},
                 {"FechaResolucion", T::ftDateTime},
                 {"FechaComprobacion", T::ftDateTime},
                 {"Coste", T::ftFloat},
                 {"NumeroHDProveedor", T::ftInteger},
                 {"NumeroHAccCorrectora", T::ftInteger},
                 {"NumeroHReparacion", T::ftInteger},
                 {"NumeroHPetDerogacion", T::ftInteger},
                 {"DestinoPiezas", T::ftString, 40},
                 {"NombreOperario", T::ftString, 40, true},
                 {"NombreOperarioComprob", T::ftString, 40, true},
                 {"DocumentoRelacionado", T::ftString, 20, true},
                 {"CantidadDocumento", T::ftFloat, 0, true},
                 {"NombreCuenta", T::ftString, 40, true},
                 {"DescripcionArticulo", T::ftString, 40, true}});
    // Each column names a field declared above. Some declared fields, such as Coste, have no
    // column, and the two operator names are shown in the edits linked below.
    CrearColumnas(DBGrid1, {{"NumeroInforme", "N.Informe", 60},
                            {"Fecha", "Fecha", 70},
                            {"NumeroDocumento", "N.Documento", 100},
                            {"DocumentoRelacionado", "Doc.Relacionado", 100},
                            {"Cantidad", "Cantidad", 70},
                            {"OpAccCorrectora", "Op.Acc.Co.", 50},
                            {"FechaResolucion", "Fecha Resol.", 70},
                            {"OpCompAccCorrectora", "Op.Comp.Acc.Co.", 50},
                            {"FechaComprobacion", "Fecha Comprob.", 70},
                            {"CodigoArticulo", "C.Artículo", 100},
                            {"CodigoCuenta", "C.Cuenta", 60},
                            {"Origen", "Origen", 70},
                            {"Situacion", "Situación", 80},
                            {"TipoNC", "Tipo NC", 80},
                            {"DestinoPiezas", "Destino Piezas", 100},
                            {"GrAnalisisDescripcionNC", "G.A.Des.NC", 60},
                            {"GrAnalisisRepercusionNC", "G.A.Rep.NC", 60},
                            {"GrAnalisisMotivoNC", "G.A.Mot.NC", 60},
                            {"GrAnalisisAccCorrectoraNC", "G.A.Acc.Co.NC", 60},
                            {"NumeroHDProveedor", "N.H.D.Prov", 60},
                            {"NumeroHAccCorrectora", "N.H.Acc.Corr", 60},
                            {"NumeroHReparacion", "N.H.Rep", 60},
                            {"NumeroHPetDerogacion", "N.H.Pet.Der", 60},
                            {"Declarante", "Declarante", 150},
                            {"NombreCuenta", "Nombre Cuenta", 150},
                            {"DescripcionArticulo", "Descripción Artículo", 150},
                            {"CantidadDocumento", "Cantidad Documento", 80}});
    EnlazarEdits({{EditNombreOperario, "NombreOperario"}, {EditNombreOperarioComprob, "NombreOperarioComprob"}});

    TDefinicion def;
    // The report range takes the place of the partner range, checked before the dates.
    def.NombreFecha = QStringLiteral("Fecha");
    def.NombreCodigo = QStringLiteral("Informe");
    def.CodigoPrimero = true;
    def.EstadosEnSentencia = true;
    // Situations and types are already conditions of the statement, so this row filter is used for
    // the related-document range, which needs a lookup in INSPECC and is not part of the
    // statement.
    def.FiltroEstados = [this](TDataSet *ds) { return DocumentoRelacionadoEnRango(ds); };
    def.Totales = {{QStringLiteral("Cantidad"), EditTotalCantidad, 1}};
    def.CamposClave = QStringLiteral(";NumeroInforme");
    def.CamposFormato = {QStringLiteral("Cantidad"), QStringLiteral("CantidadDocumento")};
    def.TituloIntroduccion = TfCALINCON::TituloPrograma();
    def.ClaseIntroduccion = QStringLiteral("TfCALINCON");
    def.FormaIntroduccion = QStringLiteral("fCALINCON");
    def.CampoDocumento = QStringLiteral("NumeroInforme");
    def.NombreListado = QStringLiteral("C.Informes N.C.");
    def.TituloListado = TituloPrograma();
    def.Sentencia = [this](const QString &, const QString &) { return SentenciaConsulta(); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    TControles controles{};
    controles.Grid = DBGrid1;
    controles.Totales = pbTotales;
    controles.Aplicar = pbAplicar;
    controles.Imprimir = pbImprimir;
    controles.Acceso = pbAccederA_InformeInspeccion;
    controles.Salir = pbSalir;
    controles.DesdeFecha = EditDesdeFecha;
    controles.HastaFecha = EditHastaFecha;
    controles.DesdeProveedor = EditDesdeInforme;
    controles.HastaProveedor = EditHastaInforme;
    Preparar(controles, std::move(def));
    // Done after Preparar, which has just received this edit as the start of the partner range;
    // leaving the report number then runs no exit handler.
    EditDesdeInforme->OnExit = nullptr;
    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbTotales->OnClick = [this](QObject *s) { pbTotalesClick(s); };
    // Qt raises clicked for the user's click and not for setChecked, so ticking a box from code
    // does not run the query.
    for (QCheckBox *caja : {Resueltos, NoResueltos, Inutilidad, Recuperable, Retenida, Normal, Improcedente})
        connect(caja, &QCheckBox::clicked, this, [this, caja] { OpcionClick(caja); });
    // The handler already in place is kept and gets every key but F9, which runs this form's own
    // apply with its checks and its report-number order.
    const auto teclas = OnKeyDown;
    OnKeyDown = [this, teclas](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_F9) pbAplicarClick(s);
        else if (teclas) teclas(s, k, m);
    };
    CrearTablasQueFaltan({"NOCONFM"});
    FijarTamanoDelDiseno();
    Create();
    // A very wide range, so the dates hardly limit the rows until the user narrows it. The
    // statement reads both edits as text, so they are filled before CalcularTotales.
    EditDesdeFecha->setText(QStringLiteral("01/01/1990"));
    EditHastaFecha->setText(QStringLiteral("31/12/9940"));
    // The first title click sorts descending.
    ProximaOrdenacion.clear();
    CalcularTotales();
}

TfCALICINC::~TfCALICINC()
{
    // Frees the generated holder of pointers alone; the widgets are children of the form and Qt
    // destroys them with it.
    delete ui;
}

// All three checks run whatever the earlier ones find, so a user with no type and no situation
// ticked gets both warnings. The commands call this first, and false keeps them from querying.
bool TfCALICINC::ValidacionOpcionesOK()
{
    bool ok = ValidarDatosConsulta();
    if (!Inutilidad->isChecked() && !Recuperable->isChecked() && !Retenida->isChecked() && !Normal->isChecked()
        && !Improcedente->isChecked()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe escoger algun Tipo de No Conformidad!"));
        ok = false;
    }
    if (!Resueltos->isChecked() && !NoResueltos->isChecked()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe escoger algun Tipo de Situación!"));
        ok = false;
    }
    return ok;
}

// Joins the three ranges, the situation and the types with AND. The related-document range is not
// here: DocumentoRelacionadoEnRango applies it row by row.
QString TfCALICINC::SentenciaConsulta() const
{
    QString columnas = ModuloDatos ? ModuloDatos->ListaCamposTabla(QStringLiteral("NOCONFM"), QStringLiteral("SinMemos")) : QString();
    // The names come one to a line. Trimming goes first, since a line break left at the end would
    // become a trailing comma after the last column and break the SELECT.
    columnas = columnas.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    QString sql = QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM NOCONFM WHERE ")
                  + ConstruirFiltroRango(QStringLiteral("NumeroInforme"), Entero(EditDesdeInforme), Entero(EditHastaInforme),
                                         QStringLiteral("ftInteger"))
                  + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("NumeroDocumento"), EditDesdeDocumento->text(), EditHastaDocumento->text(),
                                         QStringLiteral("ftString"))
                  + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("Fecha"), EditDesdeFecha->text().trimmed(), EditHastaFecha->text().trimmed(),
                                         QStringLiteral("ftDate"));
    // With both boxes ticked no condition is added, so rows with an empty or different Situacion
    // come too. With neither, a state the checks refuse, the condition keeps the rows without a
    // situation.
    if (Resueltos->isChecked() && !NoResueltos->isChecked())
        sql += QStringLiteral(" AND Situacion = 'Resuelto'");
    else if (!Resueltos->isChecked() && NoResueltos->isChecked())
        sql += QStringLiteral(" AND Situacion = 'No Resuelto'");
    else if (!Resueltos->isChecked() && !NoResueltos->isChecked())
        sql += QStringLiteral(" AND (Situacion IS NULL OR Situacion = '')");
    QStringList tipos;
    // The box's object name is the value compared with TipoNC, so renaming a widget on the form
    // changes the query. Inutilidad and Normal ticked give TipoNC IN ('Inutilidad','Normal').
    for (QCheckBox *caja : {Inutilidad, Recuperable, Retenida, Normal, Improcedente})
        if (caja->isChecked()) tipos << u'\'' + caja->objectName() + u'\'';
    sql += QStringLiteral(" AND TipoNC IN (") + (tipos.isEmpty() ? QStringLiteral("''") : tipos.join(u',')) + u')';
    return sql + QStringLiteral(" ORDER BY Fecha, NumeroDocumento");
}

void TfCALICINC::pbAplicarClick(QObject *)
{
    if (!ValidacionOpcionesOK()) return;
    EjecutarConsulta();
    if (!HayFilasCargadas()) return;
    // The index in use is dropped before the new one is added. When it bears the same name, as it
    // can after an earlier apply, adding without dropping would clash.
    if (!NombreIndice.isEmpty()) ClientDataSet1->DeleteIndex(NombreIndice);
    ClientDataSet1->AddIndex(QStringLiteral("NumeroInforme"), QStringLiteral("NumeroInforme"));
    ClientDataSet1->SetIndexName(QStringLiteral("NumeroInforme"));
    NombreIndice = CamposIndice = QStringLiteral("NumeroInforme");
    ClientDataSet1->First();
}

void TfCALICINC::pbTotalesClick(QObject *)
{
    if (!ValidacionOpcionesOK()) return;
    EjecutarConsulta();
}

// A change of box is applied at once. Unticking the last type or the last situation gives the
// warning, and the query is not run.
void TfCALICINC::OpcionClick(QObject *)
{
    if (!ValidacionOpcionesOK()) return;
    EjecutarConsulta();
}

// Answers false in one case: the document is an II reference, its inspection is found, and that
// inspection's document lies outside the two edits. Other documents, an unreadable number or a
// failed lookup keep the row, so a lookup problem does not hide a report.
bool TfCALICINC::DocumentoRelacionadoEnRango(TDataSet *DataSet) const
{
    const TField *documento = DataSet->FindField(QStringLiteral("NumeroDocumento"));
    const QString texto = documento ? documento->AsString().trimmed() : QString();
    if (!EsReferenciaII(texto)) return true;
    const QString informe = ObtenerParteReferencia(QStringLiteral("II"), texto);
    int numero = 0;
    if (!produccion::EnteroDe(informe, numero) || !ModuloDatos) return true;
    Variant fila;
    try {
        fila = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("INSPECC"), informe, QStringLiteral("NumeroDocumento"));
    } catch (const std::exception &) {
        return true;
    }
    // A report whose inspection is gone is shown whatever the range.
    if (!fila.isArray() || fila.count() == 0) return true;
    const QString relacionado = ConvertirVariantEnCadena(fila[0]);
    // Both ends are included and the comparison is by characters, not by number: from "A1" to
    // "A3", "A25" passes because it sorts between them, and "A10" passes as well.
    return relacionado.compare(EditDesdeDocRelacionado->text()) >= 0 && relacionado.compare(EditHastaDocRelacionado->text()) <= 0;
}

// Fills the six calculated fields of one row, each written or cleared on every call so that no
// earlier value stays. The names and quantities are separate lookups, up to six for an II
// document, a cost to bear in mind before adding more.
void TfCALICINC::CalcularCampos(TDataSet *DataSet)
{
    const auto texto = [DataSet](const char *campo) { return DataSet->FieldByName(QString::fromLatin1(campo))->AsString().trimmed(); };
    const auto poner = [DataSet](const char *campo, const QString &valor) {
        DataSet->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    };
    poner("NombreOperario", Mirar(QStringLiteral("OPERARIO"), texto("OpAccCorrectora"), true, QStringLiteral("Nombre")));
    poner("NombreOperarioComprob", Mirar(QStringLiteral("OPERARIO"), texto("OpCompAccCorrectora"), true, QStringLiteral("Nombre")));
    const QString documento = texto("NumeroDocumento");
    QString relacionado;
    Variant cantidad;
    // The kind of reference decides the table. II finds the inspection by one number and alone
    // gives a related document. The others join two parts into a key: RE part 120 with Lin part 3
    // looks up "120;3" in LENTRADA. A document of no known kind leaves both results empty.
    if (EsReferenciaII(documento)) {
        const QString informe = ObtenerParteReferencia(QStringLiteral("II"), documento);
        relacionado = Mirar(QStringLiteral("INSPECC"), informe, true, QStringLiteral("NumeroDocumento"));
        cantidad = MirarValor(QStringLiteral("INSPECC"), informe, true, QStringLiteral("Cantidad"));
    } else if (EsReferenciaRE(documento)) {
        cantidad = MirarValor(QStringLiteral("LENTRADA"),
                         ObtenerParteReferencia(QStringLiteral("RE"), documento) + u';' + ObtenerParteReferencia(QStringLiteral("Lin"), documento),
                         true, QStringLiteral("Cantidad"));
    } else if (EsReferenciaAL(documento)) {
        cantidad = MirarValor(QStringLiteral("LALBARAN"),
                         ObtenerParteReferencia(QStringLiteral("AL"), documento) + u';' + ObtenerParteReferencia(QStringLiteral("Lin"), documento),
                         true, QStringLiteral("Cantidad"));
    } else if (EsReferenciaOF(documento)) {
        cantidad = MirarValor(QStringLiteral("OORDEN"),
                         ObtenerParteReferencia(QStringLiteral("OF"), documento) + u';' + ObtenerParteReferencia(QStringLiteral("SEC"), documento),
                         true, QStringLiteral("Cantidad"));
    }
    poner("DocumentoRelacionado", relacionado);
    // Null is kept apart from zero: an unknown quantity clears the field, while a 0 read from the
    // table is stored as a number.
    if (cantidad.isNullOrEmpty()) DataSet->FieldByName(QStringLiteral("CantidadDocumento"))->Clear();
    else DataSet->FieldByName(QStringLiteral("CantidadDocumento"))->SetAsFloat(produccion::NumeroDe(cantidad));
    QString cuenta;
    // Account 0 gets no lookup. Otherwise the code is searched in PROVEEDR when Origen is exactly
    // "Proveedor", and in CLIENTE for any other origin, an empty one included.
    if (DataSet->FieldByName(QStringLiteral("CodigoCuenta"))->AsInteger() != 0)
        cuenta = Mirar(texto("Origen") == QLatin1String("Proveedor") ? QStringLiteral("PROVEEDR") : QStringLiteral("CLIENTE"),
                       texto("CodigoCuenta"), true, QStringLiteral("Nombre"));
    poner("NombreCuenta", cuenta);
    // The article code is a text key, so the number check is off; with it on, a code such as
    // "A-10" would get no description.
    poner("DescripcionArticulo", Mirar(QStringLiteral("ARTICULO"), texto("CodigoArticulo"), false, QStringLiteral("Descripcion")));
}
