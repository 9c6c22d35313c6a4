// TfALMAARTI: the search by any code, the look-ups of the article's edits, the warnings
// headers, the photograph's commands and the unit lists.
#include "warehouse/Almaarti.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Image.h"
#include "warehouse/Almamodu.h"

#include <QTextCursor>

namespace {

// Puts the article in edit; false when that fails.
bool EditarArticulo(TDataSet *Tabla)
{
    if (EnEdicion(Tabla)) return true;
    try {
        Tabla->Edit();
    } catch (const std::exception &) {
        return false;
    }
    return EnEdicion(Tabla);
}

} // namespace

void TfALMAARTI::pbBuscarCualquierCodigoClick(QObject *)
{
    QString codigo;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Código a buscar: "), codigo);
    codigo = codigo.trimmed();
    if (codigo.isEmpty() || !MDAlmacen) return;
    QString articulo;
    if (!MDAlmacen->ExisteCodigoArticulo(codigo, articulo)) MDAlmacen->ExisteCodigoClienteArticulo(0, codigo, articulo);
    if (articulo.isEmpty() || !Table1->FindKey({Variant(articulo)}))
        MensajeInformacionSegunSilencio(QStringLiteral("¡No existe el artículo!"));
}

void TfALMAARTI::BuscarDatosDBEdit(QObject *Sender)
{
    if (!EditarArticulo(Table1)) return;
    const auto buscar = [](const char *tabla) {
        const Variant elegido = BuscarRegistro(QString::fromLatin1(tabla), 0, QString());
        return elegido.isArray() && elegido.count() > 0 ? elegido[0] : Variant();
    };
    const auto poner = [this](const char *campo, const Variant &valor) {
        if (!valor.isNull() && !valor.isEmpty()) Table1->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    };
    if (Sender == EditCodigoProveedor)
        poner("CodigoProveedor", buscar("PROVEEDR"));
    else if (Sender == EditCodigoCliente)
        poner("CodigoCliente", buscar("CLIENTE"));
    else if (Sender == EditCuentaVentas)
        poner("CuentaVentas", buscar("CUENTA"));
    else if (Sender == EditCuentaCompras)
        poner("CuentaCompras", buscar("CUENTA"));
    else if (Sender == EditUbicacion)
        poner("Ubicacion", buscar("UBICCION"));
    else if (Sender == EditCodigoGama) {
        const Variant gama = buscar("GCNTROL");
        if (gama.isNull() || gama.isEmpty()) return;
        TField *campo = Table1->FieldByName(QStringLiteral("CodigoGama"));
        QString texto = campo->AsString();
        if (!texto.isEmpty() && !texto.endsWith(u'\n')) texto += QStringLiteral("\r\n");
        campo->SetAsString(texto + gama.toString());
    }
}

void TfALMAARTI::InsertarAviso(const QString &Titulo)
{
    if (!EditarArticulo(Table1)) return;
    TField *aviso = Table1->FieldByName(QStringLiteral("TextoAviso"));
    QStringList lineas = LineasMemo(aviso->AsString());
    if (!lineas.isEmpty()) lineas << QString();
    lineas << Titulo << QString();
    QString texto = lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // No run of three line breaks is left.
    const QString tres = QStringLiteral("\r\n\r\n\r\n");
    while (texto.contains(tres)) texto.replace(tres, QStringLiteral("\r\n\r\n"));
    aviso->SetAsString(texto);
    EditTextoAviso->moveCursor(QTextCursor::End);
}

void TfALMAARTI::Examinar1Click(QObject *)
{
    TOpenDialog dialogo;
    dialogo.SetTitle(QStringLiteral("Examinar archivos de imagen"));
    dialogo.SetFilter(QStringLiteral("Archivos de Imagen (*.BMP,*.JPG,*.JPEG,*.PNG)|*.BMP;*.JPG;*.JPEG;*.PNG"));
    if (dialogo.Execute()) GuardarFoto(dialogo.FileName());
}

void TfALMAARTI::BorrarlaImagen1Click(QObject *)
{
    TModuloDatos::InicializaCampoControl(ImagenFoto);
    GuardarFoto(QString());
}

void TfALMAARTI::CargarUnidades(TDBComboBox *Combo)
{
    const QString columna = Combo->objectName().mid(4);
    const QString lista = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT DISTINCT %1 FROM ARTICULO WHERE %1 <> '' ORDER BY %1").arg(columna), QStringLiteral("Database"),
        QStringLiteral("Silenciosa"));
    Combo->SetItems(lista.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    if (Table1->Active()) Combo->setCurrentText(Table1->FieldByName(columna)->AsString());
}
