// The truck queue: the level's refill fruits, delivered four at a time through two crates.
#include "puzzle/CarData.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <cstddef>

// Keeps the generated queue apart from a working copy, with one delivered count as the read
// position for both crates. The crates hold copies of queue entries, so every change to the
// position or the working queue is followed by refilling both. SetData comes first, since a
// restart copies what it stored.
void CarData::SetData(std::vector<int> fruit) {
    Fruits = std::move(fruit);
    AllFruit = static_cast<int>(Fruits.size());
    ReGame();
}

void CarData::ReGame() {
    RemainFruit = Fruits;
    // A reorder may have grown the length, so it is taken from the generated queue again.
    AllFruit = static_cast<int>(Fruits.size());
    HasBoxNum = 0;
    InitBox(plate_1, 0);
    InitBox(plate_2, 4);
}

void CarData::InitBox(Plate& plate, int StartIndex) {
    for (int i = 0; i < static_cast<int>(plate.Fruits.size()); ++i) {
        const int at = StartIndex + i;
        plate.Fruits[static_cast<size_t>(i)] =
            at >= 0 && at < AllFruit ? RemainFruit[static_cast<size_t>(at)] : -1;
    }
}

void CarData::Push() {
    // With 6 entries, the first delivery sets this to 4: plate_1 gets entries 4 and 5 and then -1,
    // and plate_2 only -1.
    HasBoxNum += 4;
    InitBox(plate_1, HasBoxNum);
    InitBox(plate_2, HasBoxNum + 4);
}

bool CarData::isEmpty() const {
    return HasBoxNum >= AllFruit;
}

int CarData::RemainNum() const {
    return std::max(AllFruit - HasBoxNum, 0);
}

float CarData::GameProcess() const {
    return static_cast<float>(HasBoxNum) / static_cast<float>(AllFruit);
}

std::vector<int> CarData::GetRemainFruitList() const {
    if (HasBoxNum >= AllFruit) {
        return {};
    }
    platform::Log::Info("HasBoxNum:{0}:AllFruit- HasBoxNum{1}", HasBoxNum, AllFruit - HasBoxNum);
    return {RemainFruit.begin() + HasBoxNum, RemainFruit.begin() + AllFruit};
}

void CarData::ReplaceRemainFruitlist(const std::vector<int>& replaceList) {
    const size_t end = static_cast<size_t>(HasBoxNum) + replaceList.size();
    // With 6 entries, 8 delivered and a list of 3, the end is 11: the queue grows to 11 and the
    // list lands at 8 to 10. A shorter list leaves the entries after it as they were.
    if (end > RemainFruit.size()) {
        // Entries between the old end and HasBoxNum count as delivered already; they are never read.
        RemainFruit.resize(end, -1);
        AllFruit = static_cast<int>(RemainFruit.size());
    }
    std::copy(replaceList.begin(), replaceList.end(), RemainFruit.begin() + HasBoxNum);
    InitBox(plate_1, HasBoxNum);
    InitBox(plate_2, HasBoxNum + 4);
}
