// The effect half of OrvSound2D: starting, reusing, stopping and cleaning up effect sources.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "framework/sound/OrvSound2D.h"

namespace wb {
namespace {

float RealNow() {
    return static_cast<float>(Time::realtimeSinceStartup);
}

// Not playing, not paused and started long enough ago to be reused or destroyed.
bool IsIdle(const PlayingEffectInfo& info, float now) {
    // A missing source makes the entry not idle, so reuse never picks one up;
    // CheckEffectAudioSource tests for it on its own. An effect started at 10.00 s is not idle at
    // 10.05 even if silent, but is at 10.20 once it has ended.
    return info.Source && !info.Source->isPlaying() && !info.IsPause &&
           now - info.StartTime > OrvSound2D::EFFECT_MIN_PLAY_TIME;
}

}  // namespace

// The clip is loaded before the mute switch is looked at, so a wrong name is logged even while
// effects are muted.
int OrvSound2D::PlayEffect(const std::string& name, bool loop, float volume, float delay) {
    auto clip = LoadClip(name);
    if (!clip) {
        Debug::LogWarning("OrvSound2D: not found audio clip " + name);
        return -1;
    }
    return PlayEffect(clip, loop, volume, delay);
}

int OrvSound2D::PlayEffect(std::shared_ptr<AudioClip> clip, bool loop, float volume, float delay) {
    OrvSound2D* p = Player();
    if (!p || MuteSoundEffect()) return -1;
    return p->PlayNewEffect(std::move(clip), loop, volume, delay);
}

// The map is sorted by id and ids only rise, so the idle source with the oldest id is taken first,
// in the pool or not.
std::map<int, PlayingEffectInfo>::iterator OrvSound2D::FindReusable(float now) {
    for (auto it = m_allEffectDict.begin(); it != m_allEffectDict.end(); ++it)
        if (IsIdle(it->second, now)) return it;
    return m_allEffectDict.end();
}

PlayingEffectInfo OrvSound2D::NewEffectSource() {
    PlayingEffectInfo info;
    AudioSource* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    info.Source = source;
    // The new entry is not listed yet, so the size is the number of earlier sources: 0 and 1 put
    // it in the pool, 2 does not.
    info.IsInPool = static_cast<int>(m_allEffectDict.size()) < EFFECT_SOURCE_POOL_SIZE;
    return info;
}

int OrvSound2D::PlayNewEffect(std::shared_ptr<AudioClip> clip, bool loop, float volume,
                              float delay) {
    const float now = RealNow();
    PlayingEffectInfo info;
    if (auto reusable = FindReusable(now); reusable != m_allEffectDict.end()) {
        // Copied before the erase destroys the entry. The source, with its pool flag, is then
        // listed under a new id, so the old one finds nothing: if 1025 has ended and its source
        // now plays 1026, StopEffect(1025) cannot cut off the new sound.
        info = reusable->second;
        m_allEffectDict.erase(reusable);
    } else {
        info = NewEffectSource();
    }
    info.IsPause = false;
    info.StartTime = now;
    // Incremented first, so the first id after 1024 is 1025.
    info.KeyEffectId = ++m_lastEffectId;
    AudioSource* source = info.Source.Get();
    source->loop = loop;
    source->clip = std::move(clip);
    source->volume = volume;
    source->PlayDelayed(delay);
    m_allEffectDict.emplace(info.KeyEffectId, info);
    return info.KeyEffectId;
}

void OrvSound2D::PlayEffectOneShot(const std::string& name, float volume) {
    // Tested before loading, so a muted one-shot loads no clip and logs no warning.
    if (!Player() || MuteSoundEffect()) return;
    auto clip = LoadClip(name);
    if (!clip) {
        Debug::LogWarning("OrvSound2D: not found audio clip " + name);
        return;
    }
    PlayEffectOneShot(clip, volume);
}

void OrvSound2D::PlayEffectOneShot(std::shared_ptr<AudioClip> clip, float volume) {
    if (!Player() || MuteSoundEffect()) return;
    // No entry is made, so the stop, pause and housekeeping operations for effects do not reach
    // this sound.
    if (AudioSource* source = BgAudioSource()) source->PlayOneShot(std::move(clip), volume);
}

// Clearing the pause flag matters for a pooled source: IsIdle turns down paused entries, so it
// could not be reused otherwise. The entry itself stays in the map, because StopAllImmediate is
// still looping over it.
bool OrvSound2D::StopEntry(PlayingEffectInfo& info) {
    info.IsPause = false;
    if (AudioSource* source = info.Source.Get()) {
        source->Stop();
        source->clip = nullptr;
    }
    return !info.IsInPool;
}

// Works from ids gathered beforehand, since erasing an entry inside a loop over the map would
// invalidate that loop's iterator.
void OrvSound2D::DestroyEntries(const std::vector<int>& ids) {
    for (int id : ids) {
        auto it = m_allEffectDict.find(id);
        if (it == m_allEffectDict.end()) continue;
        if (AudioSource* source = it->second.Source.Get()) GameObject::Destroy(source);
        m_allEffectDict.erase(it);
    }
}

void OrvSound2D::StopEffect(int id) {
    if (id < 0) return;
    if (OrvSound2D* p = Player()) p->StopEffectImmediate(id);
}

void OrvSound2D::StopEffectImmediate(int id) {
    auto it = m_allEffectDict.find(id);
    if (it != m_allEffectDict.end() && StopEntry(it->second)) DestroyEntries({id});
}

// The separate flag lets every integer serve as the exception; without it `exceptId` is not looked
// at. An exception that is not listed spares nothing.
void OrvSound2D::StopAllImmediate(int exceptId, bool hasException) {
    std::vector<int> doomed;
    for (auto& [id, info] : m_allEffectDict)
        if (!(hasException && id == exceptId) && StopEntry(info)) doomed.push_back(id);
    DestroyEntries(doomed);
}

void OrvSound2D::StopAllEffect() {
    if (OrvSound2D* p = Player()) p->StopAllEffectImmediate();
}

void OrvSound2D::StopAllEffectImmediate() {
    StopAllImmediate(0, false);
}

void OrvSound2D::StopAllEffectExcept(int id) {
    if (OrvSound2D* p = Player()) p->StopAllEffectImmediateExcept(id);
}

void OrvSound2D::StopAllEffectImmediateExcept(int id) {
    StopAllImmediate(id, true);
}

bool OrvSound2D::IsPlaying(int id) {
    PlayingEffectInfo* info = FindEffect(id);
    return info && info->Source && info->Source->isPlaying();
}

void OrvSound2D::PauseEffect(int id) {
    PlayingEffectInfo* info = FindEffect(id);
    if (!info) return;
    if (info->Source) info->Source->Pause();
    // Keeps the silent source from counting as idle, so that it is neither reused nor cleaned up
    // before ResumeEffect.
    info->IsPause = true;
}

void OrvSound2D::ResumeEffect(int id) {
    PlayingEffectInfo* info = FindEffect(id);
    if (!info) return;
    if (info->Source) info->Source->Resume();
    info->IsPause = false;
}

PlayingEffectInfo* OrvSound2D::FindEffect(int id) {
    OrvSound2D* p = Player();
    return p ? p->QueryEffect(id) : nullptr;
}

// The pointer leads into the map. It survives other insertions and erasures, but not the removal
// of its own entry by reuse, stopping or housekeeping, so look it up again instead of keeping it.
PlayingEffectInfo* OrvSound2D::QueryEffect(int id) {
    auto it = m_allEffectDict.find(id);
    return it == m_allEffectDict.end() ? nullptr : &it->second;
}

void OrvSound2D::CheckEffectAudioSource() {
    // The first two entries belong to the pool and stay, so there is nothing to destroy below
    // three.
    if (m_allEffectDict.size() < 3) return;
    const float now = RealNow();
    std::vector<int> doomed;
    // Entries whose source has already gone are gathered too; for them DestroyEntries only erases
    // the entry.
    for (const auto& [id, info] : m_allEffectDict)
        if (!info.IsInPool && (IsIdle(info, now) || !info.Source)) doomed.push_back(id);
    DestroyEntries(doomed);
}

}  // namespace wb
