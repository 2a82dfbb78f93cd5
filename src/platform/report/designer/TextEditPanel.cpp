/*
 * Edits one text on behalf of all selected text objects. load() remembers the objects in refs_ and
 * the text shown in loaded_; commit() compares the editor with loaded_ and writes a difference to
 * those objects through the model. Menu picks go through insert(), which commits at once, and
 * typed text is committed when the editor loses the focus. loading_ marks changes made by load()
 * itself, so that they are not taken for typing.
 */
#include "platform/report/designer/TextEditPanel.h"

#include "platform/report/designer/ExpressionCatalog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// The callback and the entry are captured by value, because the actions are triggered long after
// the list passed in may be gone.
void addEntries(QMenu *menu, const std::vector<CatalogEntry> &entries,
                const std::function<void(const CatalogEntry &)> &pick) {
    for (const auto &e : entries) {
        QAction *a = menu->addAction(e.caption);
        a->setData(e.expression);
        a->setToolTip(e.hint);
        QObject::connect(a, &QAction::triggered, menu, [pick, e] { pick(e); });
    }
}

} // namespace

TextEditPanel::TextEditPanel(DesignModel *model, const ExpressionCatalog *catalog, QWidget *parent)
    : QWidget(parent), model_(model), catalog_(catalog) {
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(b);
        return b;
    };
    tbField_ = button("tbInsertField", QStringLiteral("插入字段"));
    tbVariable_ = button("tbInsertVariable", QStringLiteral("插入变量"));
    tbFunction_ = button("tbInsertFunction", QStringLiteral("插入函数"));
    buttons->addStretch();
    lay->addLayout(buttons);

    memText_ = new QPlainTextEdit(this);
    memText_->setObjectName(QStringLiteral("memText"));
    memText_->setTabChangesFocus(true);
    memText_->setMinimumHeight(70);
    // Losing the focus is seen only through this filter, and eventFilter() commits on it.
    memText_->installEventFilter(this);
    lay->addWidget(memText_);

    lblError_ = new QLabel(this);
    lblError_->setObjectName(QStringLiteral("lblExprError"));
    lblError_->setWordWrap(true);
    lblError_->setStyleSheet(QStringLiteral("color: #c02020"));
    lay->addWidget(lblError_);

    // setPlainText() in load() raises this signal too; load() checks the text itself once its
    // state is complete.
    connect(memText_, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            showError();
    });
    fillMenus();
}

// The button is made the menu's parent because setMenu() does not take ownership.
QMenu *TextEditPanel::makeMenu(QToolButton *button) {
    auto *menu = new QMenu(button);
    button->setMenu(menu);
    return menu;
}

// Needs the three buttons, so the constructor calls it last. The variables offered are those the
// template has at that moment.
void TextEditPanel::fillMenus() {
    const auto pick = [this](const CatalogEntry &e) { insert(e); };
    QMenu *fields = makeMenu(tbField_);
    for (const auto &g : catalog_->fields())
        addEntries(fields->addMenu(g.caption), g.entries, pick);
    QMenu *vars = makeMenu(tbVariable_);
    addEntries(vars, catalog_->variables(model_->tpl()), pick);
    vars->addSeparator();
    addEntries(vars, catalog_->systemValues(), pick);
    addEntries(makeMenu(tbFunction_), catalog_->functions(), pick);
}

// Selected objects of other kinds are skipped, and the first text object supplies the text shown.
// Unsaved typing is kept only while the same objects stay selected and the editor has the focus;
// otherwise it is replaced, so commit() has to run before the selection changes.
void TextEditPanel::load() {
    std::vector<ObjectRef> refs;
    for (const auto &r : model_->selection().objects)
        if (model_->object(r)->kind == ObjectKind::Text)
            refs.push_back(r);
    const QString text = refs.empty() ? QString() : model_->object(refs.front())->text;
    // Typing goes on undisturbed while the template changes elsewhere.
    if (refs == refs_ && memText_->hasFocus() && memText_->toPlainText() != loaded_)
        return;
    loading_ = true;
    refs_ = refs;
    loaded_ = text;
    // Setting the text resets the cursor and the editor's undo history, so an equal text is left
    // alone.
    if (memText_->toPlainText() != text)
        memText_->setPlainText(text);
    loading_ = false;
    showError();
}

// Without a text object, or with the text unchanged since load(), nothing reaches the model.
// Merely passing through the editor therefore leaves differing texts of several selected objects
// as they are.
void TextEditPanel::commit() {
    const QString text = memText_->toPlainText();
    if (loading_ || refs_.empty() || text == loaded_)
        return;
    // Updated before the change, so that a commit() arriving while the model is being changed
    // finds nothing left to do. The copy of refs_ likewise keeps the targets fixed if load() runs
    // meanwhile.
    loaded_ = text;
    const auto refs = refs_;
    // One change covers all the objects. References past the end of the bands or of a band's
    // objects are skipped.
    model_->change(QStringLiteral("编辑文本"), [&](Template &t, Selection &) {
        auto &bands = t.pages[size_t(model_->pageIndex())].bands;
        for (const auto &r : refs)
            if (r.band < int(bands.size()) && r.index < int(bands[size_t(r.band)].objects.size()))
                bands[size_t(r.band)].objects[size_t(r.index)].text = text;
    });
}

void TextEditPanel::insert(const CatalogEntry &entry) {
    if (refs_.empty())
        return;
    QTextCursor c = memText_->textCursor();
    int pos = c.position();
    const QString text = insertExpression(memText_->toPlainText(), pos, entry);
    memText_->setPlainText(text);
    // Replacing the text moved the cursor, so it is fetched again and placed at pos, held within
    // the text because QTextCursor refuses a position beyond the end.
    c = memText_->textCursor();
    c.setPosition(std::min(pos, int(text.size())));
    memText_->setTextCursor(c);
    commit();
    memText_->setFocus();
}

QString TextEditPanel::errorText() const {
    return lblError_->text();
}

// Checks the whole text against the current template; an empty answer from the catalog clears the
// message.
void TextEditPanel::showError() {
    const QString e = catalog_->check(memText_->toPlainText(), model_->tpl());
    lblError_->setText(e.isEmpty() ? QString() : QStringLiteral("表达式有误 ") + e);
}

// The event is passed on after the commit, so the editor still handles its loss of focus.
bool TextEditPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == memText_ && event->type() == QEvent::FocusOut)
        commit();
    return QWidget::eventFilter(watched, event);
}

} // namespace report::designer
