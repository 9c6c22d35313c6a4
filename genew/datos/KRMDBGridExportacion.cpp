// TKRMDBGrid: export of the grid to a spreadsheet or a CSV file, and the AI question.
#include "genew/datos/KRMDBGrid.h"

#include "genew/datos/KRMCeldaExcel.h"
#include "genew/datos/KRMTable.h"
#include "platform/comlib/bcExcel.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <memory>

TProcPreguntarIA ProcPreguntarIA;

namespace {

const QString kSeparadorCSV = QStringLiteral(";");

// "A (*.x)|*.X|B (*.y)|*.Y" → "A (*.x);;B (*.y)"
QStringList FiltrosQt(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < partes.size(); i += 2) out << partes[i];
    return out;
}

TKRMDBGridDialogos DialogosPorDefecto()
{
    TKRMDBGridDialogos d;
    d.GuardarArchivo = [](QWidget *padre, const QString &titulo, const QString &filtro, QString &nombre,
                          int &indice) {
        const QStringList filtros = FiltrosQt(filtro);
        QString elegido = filtros.value(indice - 1);
        const QString archivo = QFileDialog::getSaveFileName(padre, titulo, nombre, filtros.join(QStringLiteral(";;")),
                                                             &elegido, QFileDialog::DontConfirmOverwrite);
        if (archivo.isEmpty()) return false;
        nombre = archivo;
        indice = int(filtros.indexOf(elegido)) + 1;
        return true;
    };
    d.Aviso = [](QWidget *padre, const QString &texto) { QMessageBox::warning(padre, QString(), texto); };
    d.Pregunta = [](QWidget *padre, const QString &texto) {
        return QMessageBox::question(padre, QString(), texto, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    d.AbrirArchivo = [](const QString &archivo) { QDesktopServices::openUrl(QUrl::fromLocalFile(archivo)); };
    return d;
}

// The value of one field in a CSV line.
QString TextoCampoCSV(const TField *f)
{
    using namespace krmexcel;
    const TFieldType t = f->DataType();
    if (EsHora(f)) return FormatDateTime(QStringLiteral("hh:nn:ss"), f->AsDateTime());
    if (t == TFieldType::ftDate || t == TFieldType::ftDateTime) {
        const TDateTime v = f->AsDateTime();
        return v == 0 ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), v);
    }
    if (t == TFieldType::ftTime) return FormatDateTime(QStringLiteral("hh:nn:ss"), f->AsDateTime());
    if (EsMemo(f)) return TextoMemo(f);
    return f->DisplayText();
}

QString EntrecomillarCSV(const QString &valor)
{
    const bool comillas = valor.contains(u'"') || valor.contains(kSeparadorCSV) || valor.contains(u'\n')
        || valor.contains(u'\r');
    QString v = valor;
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return comillas ? u'"' + v + u'"' : v;
}

void AnadirCampoCSV(QString &linea, bool primero, const QString &valor)
{
    if (!primero) linea += kSeparadorCSV;
    linea += EntrecomillarCSV(valor);
}

// The title of an exported column.
QString TituloColumna(const TColumn *c)
{
    const QString titulo = c->Title().Caption();
    return titulo.isEmpty() ? c->Field()->DisplayLabel() : titulo;
}

// Walks the rows to export: every row of the data set from its first (the table's own First
// and Next for a TKRMTable), or the rows already loaded (the platform's moves, which never
// read the server), or only the selected rows.
class Recorrido
{
public:
    Recorrido(TDataSet *ds, TKRMTable *tabla, bool soloCargadas, const QList<TBookmark> &seleccion)
        : m_ds(ds), m_tabla(tabla), m_cargadas(soloCargadas), m_seleccion(seleccion)
    {
    }
    void Primero()
    {
        m_indice = 0;
        if (!m_seleccion.isEmpty()) IrASeleccion();
        else if (m_tabla && !m_cargadas) m_tabla->First();
        else m_ds->TDataSet::First();
    }
    void Siguiente()
    {
        if (!m_seleccion.isEmpty()) {
            ++m_indice;
            IrASeleccion();
        } else if (m_tabla && !m_cargadas) {
            m_tabla->Next();
        } else {
            m_ds->TDataSet::Next();
        }
    }
    bool Fin() const
    {
        if (!m_seleccion.isEmpty()) return m_indice >= m_seleccion.size();
        if (m_tabla && !m_cargadas) return m_tabla->Eof();
        return m_ds->TDataSet::Eof();
    }

private:
    void IrASeleccion()
    {
        // rows deleted since they were selected are skipped
        while (m_indice < m_seleccion.size() && !m_ds->TDataSet::BookmarkValid(m_seleccion[m_indice])) ++m_indice;
        if (m_indice < m_seleccion.size()) m_ds->TDataSet::GotoBookmark(m_seleccion[m_indice]);
    }

    TDataSet *m_ds;
    TKRMTable *m_tabla;
    bool m_cargadas;
    QList<TBookmark> m_seleccion;
    int m_indice = 0;
};

bool EscribirExcel(const QString &archivo, const QList<TColumn *> &columnas, Recorrido &filas, QString &msgError,
                   QString &fase)
{
    TbcExcel x;
    fase = QStringLiteral("crear");
    if (!x.CrearDocumentoMasivo(archivo, msgError)) return false;
    fase = QStringLiteral("grabar");
    auto falla = [&] {
        x.DescartarDocumentoMasivo();
        return false;
    };
    if (!x.IniciarDatosColumnas(msgError)) return falla();
    for (int i = 0; i < columnas.size(); ++i) {
        const int ancho = std::clamp(columnas[i]->Width() / 7, 8, 255);
        if (!x.AsignarAnchoColumnaMasivo(i + 1, ancho, msgError)) return falla();
    }
    if (!x.CerrarDatosColumnas(msgError) || !x.IniciarDatosHoja(msgError)) return falla();
    if (!x.IniciarFilaMasivo(1, msgError)) return falla();
    for (int i = 0; i < columnas.size(); ++i)
        if (!x.AsignarValorCeldaStringMasivo(1, i + 1, TituloColumna(columnas[i]), msgError)) return falla();
    if (!x.CerrarFilaMasivo(msgError)) return falla();
    int fila = 2;
    for (filas.Primero(); !filas.Fin(); filas.Siguiente(), ++fila) {
        if (!x.IniciarFilaMasivo(fila, msgError)) return falla();
        for (int i = 0; i < columnas.size(); ++i)
            if (!krmexcel::EscribirCelda(x, fila, i + 1, columnas[i]->Field(), msgError)) return falla();
        if (!x.CerrarFilaMasivo(msgError)) return falla();
    }
    if (!x.CerrarDatosHoja(msgError)) return falla();
    return x.CerrarDocumentoMasivo(msgError);
}

bool EscribirCSV(const QString &archivo, const QList<TColumn *> &columnas, Recorrido &filas, QString &msgError)
{
    // Written under a work name and renamed at the end: a failure leaves any former file whole.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) {
        msgError = f.errorString();
        return false;
    }
    f.write("\xEF\xBB\xBF");
    QString linea;
    for (int i = 0; i < columnas.size(); ++i) AnadirCampoCSV(linea, i == 0, TituloColumna(columnas[i]));
    f.write((linea + QStringLiteral("\r\n")).toUtf8());
    for (filas.Primero(); !filas.Fin(); filas.Siguiente()) {
        linea.clear();
        for (int i = 0; i < columnas.size(); ++i) AnadirCampoCSV(linea, i == 0, TextoCampoCSV(columnas[i]->Field()));
        if (f.write((linea + QStringLiteral("\r\n")).toUtf8()) < 0) break;
    }
    if (!f.commit()) {
        msgError = f.errorString();
        return false;
    }
    return true;
}

} // namespace

TKRMDBGridDialogos &DialogosKRMDBGrid()
{
    static TKRMDBGridDialogos dialogos = DialogosPorDefecto();
    return dialogos;
}

void RestaurarDialogosKRMDBGrid()
{
    DialogosKRMDBGrid() = DialogosPorDefecto();
}

bool TKRMDBGrid::ExportarAExcel(const QString &NombreFichero, const QString &Opciones)
{
    return Exportar(NombreFichero, Opciones, Alcance::TodasLasFilas);
}

bool TKRMDBGrid::Exportar(const QString &NombreFichero, const QString &Opciones, Alcance Filas)
{
    TKRMDBGridDialogos &dlg = DialogosKRMDBGrid();
    const QString opciones = Opciones.toUpper();
    const bool silencioso = opciones.contains(QLatin1String("SINDIALOGO"));
    bool csv = opciones.contains(QLatin1String("FORMATOCSV"));

    TDataSource *fuente = TDBGrid::DataSource();
    TDataSet *ds = fuente ? fuente->DataSet() : nullptr;
    if (!ds) return false;
    TKRMTable *tabla = qobject_cast<TKRMTable *>(ds);
    if (!ds->Active()) {
        if (!silencioso) dlg.Aviso(this, QStringLiteral("La tabla o consulta debe estar activada previamente."));
        return false;
    }
    // The visible columns with a field that is neither blob nor graphic. Read again after the
    // table is reopened below: reopening rebuilds a grid's default columns.
    auto exportables = [this] {
        QList<TColumn *> columnas;
        for (int i = 0; i < Columns().Count(); ++i) {
            TColumn *c = Columns().Items(i);
            const TField *f = c->Field();
            if (c->Visible() && f && f->DataType() != TFieldType::ftBlob && f->DataType() != TFieldType::ftGraphic)
                columnas << c;
        }
        return columnas;
    };
    if (exportables().isEmpty()) {
        if (!silencioso) dlg.Aviso(this, QStringLiteral("No hay columnas visibles para exportar."));
        return false;
    }

    QString nombre = NombreFichero;
    if (!silencioso) {
        if (nombre.isEmpty()) nombre = objectName();
        const QFileInfo fi(nombre);
        const QString base = fi.suffix().isEmpty() ? nombre : nombre.left(nombre.size() - fi.suffix().size() - 1);
        int indice = csv ? 2 : 1;
        nombre = base + (csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx"));
        if (!dlg.GuardarArchivo(this, QStringLiteral("Introducir el Nombre del Fichero de exportación"),
                                QStringLiteral("Archivos Excel (*.xlsx)|*.XLSX|Archivos CSV (*.csv)|*.CSV|"
                                               "Todos los Archivos (*.*)|(*.*)"),
                                nombre, indice))
            return false;
        csv = indice == 2;
    }
    if (nombre.isEmpty() || nombre.endsWith(u'/') || nombre.endsWith(u'\\') || QFileInfo(nombre).fileName().isEmpty())
        return false;
    const QString extension = QFileInfo(nombre).suffix().toLower();
    if (extension == QLatin1String("csv")) csv = true;
    else if (extension == QLatin1String("xlsx")) csv = false;
    else if (extension.isEmpty()) nombre += csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");

    if (QFileInfo::exists(nombre) && !silencioso
        && !dlg.Pregunta(this, QStringLiteral("El archivo ya existe. Desea reemplazarlo?")))
        return false;

    // Preparation: a windowed table loads every row once, unless only the rows the grid holds
    // are wanted.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool soloVisibles = Filas == Alcance::FilasVisibles;
    QList<TBookmark> seleccion;
    if (soloVisibles && MultiSelect())
        for (int i = 0; i < SelectedRows().Count(); ++i) seleccion << SelectedRows().Items(i);
    bool cambioVentana = false;
    QString marcaTabla;
    bool ok = false;
    QString msgError;
    QString fase;
    TBookmark marca;
    bool controlesDesactivados = false;
    auto restaurar = [&] {
        try {
            if (!marca.isEmpty() && ds->TDataSet::BookmarkValid(marca)) ds->TDataSet::GotoBookmark(marca);
        } catch (const std::exception &) {
        }
        marca.clear();
        if (cambioVentana) {
            tabla->Mostrar100Percent = false;
            tabla->Close();
            tabla->Open();
            tabla->SetBookMark(marcaTabla);
        }
        if (controlesDesactivados) ds->EnableControls();
        QApplication::restoreOverrideCursor();
    };
    try {
        if (tabla && !tabla->Mostrar100Percent && !soloVisibles) {
            marcaTabla = tabla->BookMark();
            tabla->Mostrar100Percent = true;
            cambioVentana = true;
            tabla->Close();
            tabla->Open();
        }
        ds->DisableControls();
        controlesDesactivados = true;
        marca = ds->TDataSet::GetBookmark();
        const QList<TColumn *> columnas = exportables();
        Recorrido recorrido(ds, tabla, soloVisibles, seleccion);
        ok = csv ? EscribirCSV(nombre, columnas, recorrido, msgError)
                 : EscribirExcel(nombre, columnas, recorrido, msgError, fase);
        if (csv && !ok) fase = QStringLiteral("grabar");
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();

    if (!ok) {
        if (!silencioso)
            dlg.Aviso(this, (fase == QLatin1String("crear") ? QStringLiteral("No ha sido posible crear el archivo. ")
                                                             : QStringLiteral("No ha sido posible grabar el archivo. "))
                                + msgError);
        return false;
    }
    if (!silencioso
        && dlg.Pregunta(this, QStringLiteral("El resultado ha sido guardado en ") + nombre
                                  + QStringLiteral(". Desea abrir el archivo y visualizar su contenido?")))
        dlg.AbrirArchivo(nombre);
    return true;
}

void TKRMDBGrid::PreguntarIAGrid()
{
    TDataSource *fuente = TDBGrid::DataSource();
    TDataSet *ds = fuente ? fuente->DataSet() : nullptr;
    if (!ds || !ds->Active()) return;
    if (!ProcPreguntarIA) {
        DialogosKRMDBGrid().Aviso(this, QStringLiteral("El asistente de IA no está configurado."));
        return;
    }
    // A private folder of this call holds the file, so that no other user of the temporary
    // folder can read it or put a file in its place; it goes with its folder when the hook
    // returns, also when the hook raises.
    QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/KRMDBGrid_IA_XXXXXX"));
    if (!carpeta.isValid()) return;
    const QString nombre = objectName().isEmpty() ? QStringLiteral("TKRMDBGrid") : objectName();
    const QString archivo = carpeta.filePath(nombre + QStringLiteral("_IA.xlsx"));
    if (!Exportar(archivo, QStringLiteral("SinDialogo"), Alcance::FilasVisibles)) return;
    QString respuesta;
    ProcPreguntarIA(archivo, QStringLiteral("Origen:TKRMDBGrid"), respuesta);
}
