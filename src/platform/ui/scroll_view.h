#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"
#include "platform/ui/pointer_handlers.h"

class Button;
class GameObject;
class RectTransform;

// A horizontally (or vertically) paged view: the active children of `content` are pages, each the
// size of this view's rectangle, laid side by side. Dragging moves the pages with the finger; on
// release the view eases to the nearest page, or to the next one in the swipe's direction after a
// fast swipe. Previous and next buttons and page indicators are optional. startingPage is applied
// at the end of the first frame (after every Start and Update, so a dialog's first frame can still
// set it) unless SetPage came first; page indices are clamped to the pages. Runs on real time, so it
// still works while the game is paused. Children outside the view are masked (not hit, not found by name).
//
//   auto* view = RectTransform::Create("scrollSnap", dialog);
//   auto* snap = view->gameObject()->AddComponent<PagedScrollView>();
//   snap->content = RectTransform::Create("pages", view);   // add one child per page
//   snap->startingPage = 2;
class PagedScrollView : public Behaviour, public DragListener {
public:
    Event<int> onPageChanged;  // the page the view now settles on

    Ref<RectTransform> content;
    bool horizontal = true;  // false: pages stacked downwards
    int startingPage = 0;
    float snapDuration = 0.3f;                    // seconds of real time for the ease to a page
    float swipeVelocity = 800;                    // canvas units per second that turn a release into a page turn
    Ref<Button> previousButton;                   // optional: shows the previous page
    Ref<Button> nextButton;                       // optional
    std::vector<Ref<GameObject>> pageIndicators;  // optional: indicator i is active on page i only

    int currentPage() const { return page_; }
    int pageCount() const;
    // Moves to `page` (clamped), easing unless `animate` is false.
    void SetPage(int page, bool animate = true);
    void NextPage() { SetPage(page_ + 1); }
    void PreviousPage() { SetPage(page_ - 1); }
    bool isSnapping() const { return snapping_; }
    // How far the content is scrolled, in pages (2.5 = half way between pages 2 and 3).
    float scrollPosition() const;

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float PageStep() const;  // canvas units between pages
    void LayoutPages();
    void SetOffset(float offset);  // content displacement along the paging axis, canvas units
    float Offset() const;
    void ChangePage(int page);
    void UpdateIndicators();
    void WireButtons();
    void OnPrevious() { PreviousPage(); }
    void OnNext() { NextPage(); }

    int page_ = 0;
    bool started_ = false;
    bool dragging_ = false;
    bool snapping_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapElapsed_ = 0;
    float dragStartOffset_ = 0;
    int dragStartPage_ = 0;
    float velocity_ = 0;       // canvas units per second along the axis, smoothed over the drag
    double lastDragTime_ = 0;  // real seconds
    Ref<Button> wiredPrevious_, wiredNext_;
};
