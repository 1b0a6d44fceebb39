#pragma once
// The reset panel (module _panelReset): asks before deleting all progress. Y or "Delete"
// deletes (borraTodo), A or "Cancel" closes; O does nothing here.
#include "book/panel_menu.hpp"

namespace bolimo {

class PanelReset : public PanelMenu {
public:
    static PanelReset* create();
    PanelReset(); // use create()

    engine::Text* btnBorrar = nullptr;
    engine::Text* btnCancelar = nullptr;

private:
    void construye();
    void porFrame() override;
    void alEliminar() override;
    void borra();
    void cancela();
};

} // namespace bolimo
