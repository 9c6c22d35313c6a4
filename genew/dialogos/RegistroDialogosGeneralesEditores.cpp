// The data module's editors behind its dialog entry points: the INI record editor and the CRM
// web page.
#include "genew/dialogos/Generini.h"
#include "genew/dialogos/Genewcrm.h"
#include "genew/dialogos/RegistroDialogosGeneralesInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/Label.h"
#include "platform/ui/StringGrid.h"

#include <QFontMetrics>

#include <memory>

namespace {

// Adapts two dialog forms to the function slots of TDialogosModulo, so that callers need only the
// TEditorRegistroINIModulo interface or a plain function call. InstalarEditoresModulo fills the
// slots, and no form exists until one is called. The INI editor stays with its caller, its methods
// working on the one form it owns; the CRM page lives for a single modal call.
class EditorRegistroINI : public TEditorRegistroINIModulo
{
public:
    // "Formato" is left, top, width and height; the editor keeps height before width.
    explicit EditorRegistroINI(const QString &Formato)
    {
        // An empty format leaves FormatoVentanaINI as it was; otherwise all four entries are
        // overwritten, and an item that is not an integer becomes 0.
        if (!Formato.isEmpty()) {
            // Item i goes to position orden[i]: "10,20,300,200" is stored as 10, 20, 200, 300.
            const int orden[4] = {0, 1, 3, 2};
            for (int i = 0; i < 4; ++i)
                FormatoVentanaINI[orden[i]] = ObtenerElemento(i, Formato, QStringLiteral(",")).trimmed().toInt();
        }
        m_form = std::make_unique<TfGENERINI>(nullptr);
    }
    TStringGrid *StringGrid() override { return m_form->StringGrid; }
    QStringList &OpcionesLineas() override { return m_form->OpcionesLineas; }
    void SetListaValores(int Fila, const QStringList &Valores) override { m_form->SetListaValores(Fila, Valores); }
    void SetEllipsis(int Fila) override { m_form->SetEllipsis(Fila); }
    int AnchoNombre(const QString &NombreMasAncho) override
    {
        // Measured with the grid's own font; without a kernel form the width is returned unscaled.
        const int ancho = QFontMetrics(m_form->StringGrid->font()).horizontalAdvance(NombreMasAncho);
        return fGENEINIC ? fGENEINIC->ScaleValue(ancho) : ancho;
    }
    void SetAnchoNombre(int Ancho) override { m_form->StringGrid->setColumnWidth(0, Ancho); }
    void SetCaption(const QString &Caption) override { m_form->SetCaption(Caption); }
    void SetDescripcion(const QString &Descripcion) override { m_form->Descripcion->SetCaption(Descripcion); }
    TModalResult ShowModal() override { return m_form->ShowModal(); }

private:
    // StringGrid() and OpcionesLineas() give access into this form, so their results must not
    // outlive the editor.
    std::unique_ptr<TfGENERINI> m_form;
};

void MostrarPaginaWebCRM(const QString &UrlWeb, const QString &Filtro)
{
    TfGENEWCRM pagina(nullptr);
    // Both values must be set before ShowModal, which returns only when the page closes.
    pagina.UrlWeb = UrlWeb;
    pagina.Filtro = Filtro;
    pagina.ShowModal();
}

} // namespace

void InstalarEditoresModulo(TDialogosModulo &Dialogos)
{
    Dialogos.crearEditorRegistroINI = [](const QString &Formato) -> std::unique_ptr<TEditorRegistroINIModulo> {
        // Each call builds a separate editor, which the caller owns.
        return std::make_unique<EditorRegistroINI>(Formato);
    };
    Dialogos.mostrarPaginaWebCRM = MostrarPaginaWebCRM;
}
