#pragma once
#include "platform/app/resources.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

// A shop page of cards: on its first frame, one card per record of a shop kind, in load order, each
// named for its record so scripts and checks can tap it. The base of the weapon and skin tabs (Tab
// is the subclass, Manager the kind's catalogue, Item the card's behaviour), which keep their card
// template under their own names and point at it, the records and the card names with
// `CardTemplate`, `Records` and `CardName`.
template <class Tab, class Manager, class Item>
class CardTab : public Behaviour {
public:
    Ref<Transform> content;  // receives the cards

protected:
    void Start() override {
        Manager* manager = Manager::Instance();
        const Template* card = static_cast<const Tab&>(*this).*Tab::CardTemplate;
        if (!manager || !card || !content) return;
        for (const auto& record : manager->*Tab::Records) {
            GameObject* made = Instantiate(*card, content.get());
            made->SetName(Tab::CardName + record.ID);
            if (auto* item = made->GetComponent<Item>()) item->SetUp(&record);
        }
    }
};
