#pragma once
// The left panel of the main window: categories that expand and collapse, each with its flat entry
// buttons. Expanding one collapses the others.
#include <QWidget>
#include <vector>

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace ui {

class CategoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit CategoryPanel(QWidget* parent = nullptr);

    int addCategory(const QString& title);
    QPushButton* addEntry(int category, const QString& caption);
    void collapseAll();
    void expand(int category);
    bool isExpanded(int category) const;
    int categoryCount() const { return static_cast<int>(m_categories.size()); }
    QToolButton* header(int category) const { return m_categories[static_cast<size_t>(category)].header; }
    // The width the panel needs to show every caption whole, collapsed categories' entries included.
    int neededWidth() const;

signals:
    void expanded(int category);

private:
    struct Category {
        QToolButton* header = nullptr;
        QWidget* body = nullptr;
        QVBoxLayout* entries = nullptr;
    };
    QVBoxLayout* m_layout = nullptr;
    std::vector<Category> m_categories;
};

} // namespace ui
