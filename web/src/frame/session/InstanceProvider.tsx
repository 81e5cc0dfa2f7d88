// The instance's profile and settings: seeded from the start-up cache, loaded with two retries.
import { create } from "@bufbuild/protobuf";
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import {
  InstanceProfileSchema,
  type InstanceProfile,
  type InstanceSetting,
  type InstanceSetting_GeneralSetting,
  type InstanceSetting_MemoRelatedSetting,
  type InstanceSetting_StorageSetting,
} from "../service/api";
import { loadClients } from "../service/session/load-clients";
import { readStartupInstanceCache, writeStartupInstanceCache } from "../state/startup-cache";
import { removeStored } from "../../kit/storage";
import { STORAGE_KEYS } from "../../kit/storage-keys";
import { updateInstanceFlags } from "./instance-flags";
import { instanceSettingName, replaceSetting, settingOfKind, type InstanceSettingKey } from "./instance-settings";
import { instanceFromCache, instanceToCache } from "./records";

export const INSTANCE_ATTEMPTS = 3;
export const INSTANCE_RETRY_STEP_MS = 300;

export interface InstanceState {
  profile: InstanceProfile;
  settings: InstanceSetting[];
  isInitialized: boolean;
  isLoading: boolean;
  hasError: boolean;
}

export interface InstanceValue extends InstanceState {
  generalSetting: InstanceSetting_GeneralSetting;
  memoRelatedSetting: InstanceSetting_MemoRelatedSetting;
  storageSetting: InstanceSetting_StorageSetting;
  initialize(): Promise<void>;
  fetchSetting(key: InstanceSettingKey): Promise<void>;
  updateSetting(setting: InstanceSetting): Promise<void>;
}

const InstanceContext = createContext<InstanceValue | undefined>(undefined);

function seedState(): InstanceState | undefined {
  const cache = readStartupInstanceCache();
  if (!cache) return undefined;
  const records = instanceFromCache(cache);
  if (!records) {
    removeStored(STORAGE_KEYS.startupInstance);
    return undefined;
  }
  updateInstanceFlags(settingOfKind(records.settings, "memoRelatedSetting"));
  return { ...records, isInitialized: true, isLoading: true, hasError: false };
}

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

async function loadInstance(): Promise<{ profile: InstanceProfile; settings: InstanceSetting[] }> {
  const { instanceServiceClient } = await loadClients();
  const [profile, general, memoRelated] = await Promise.all([
    instanceServiceClient.getInstanceProfile({}),
    instanceServiceClient.getInstanceSetting({ name: instanceSettingName("GENERAL") }),
    instanceServiceClient.getInstanceSetting({ name: instanceSettingName("MEMO_RELATED") }),
  ]);
  return { profile, settings: [general, memoRelated] };
}

export function InstanceProvider({ children }: { children: ReactNode }) {
  const [seed] = useState(seedState);
  const seeded = useRef(seed !== undefined);
  const [state, setState] = useState<InstanceState>(
    () => seed ?? { profile: create(InstanceProfileSchema), settings: [], isInitialized: false, isLoading: false, hasError: false },
  );

  useEffect(() => {
    if (state.isInitialized && !state.hasError && state.settings.length > 0) {
      writeStartupInstanceCache(instanceToCache(state));
    }
  }, [state]);

  const initialize = useCallback(async () => {
    setState((s) => ({ ...s, isLoading: true }));
    for (let attempt = 1; attempt <= INSTANCE_ATTEMPTS; attempt++) {
      if (attempt > 1) await wait(INSTANCE_RETRY_STEP_MS * (attempt - 1));
      try {
        const loaded = await loadInstance();
        updateInstanceFlags(settingOfKind(loaded.settings, "memoRelatedSetting"));
        setState({ ...loaded, isInitialized: true, isLoading: false, hasError: false });
        return;
      } catch (e) {
        console.error(`Failed to initialize instance (attempt ${attempt}/${INSTANCE_ATTEMPTS}):`, e);
        if (attempt === INSTANCE_ATTEMPTS) {
          console.error("Failed to initialize instance:", e);
          setState((s) => ({ ...s, isInitialized: true, isLoading: false, hasError: !seeded.current }));
        }
      }
    }
  }, []);

  const store = useCallback((setting: InstanceSetting) => {
    if (setting.value.case === "memoRelatedSetting") updateInstanceFlags(setting.value.value);
    setState((s) => ({ ...s, settings: replaceSetting(s.settings, setting) }));
  }, []);

  const fetchSetting = useCallback(
    async (key: InstanceSettingKey) => {
      const { instanceServiceClient } = await loadClients();
      store(await instanceServiceClient.getInstanceSetting({ name: instanceSettingName(key) }));
    },
    [store],
  );
  const updateSetting = useCallback(
    async (setting: InstanceSetting) => {
      const { instanceServiceClient } = await loadClients();
      await instanceServiceClient.updateInstanceSetting({ setting });
      store(setting);
    },
    [store],
  );

  const value = useMemo<InstanceValue>(
    () => ({
      ...state,
      generalSetting: settingOfKind(state.settings, "generalSetting"),
      memoRelatedSetting: settingOfKind(state.settings, "memoRelatedSetting"),
      storageSetting: settingOfKind(state.settings, "storageSetting"),
      initialize,
      fetchSetting,
      updateSetting,
    }),
    [state, initialize, fetchSetting, updateSetting],
  );
  return <InstanceContext.Provider value={value}>{children}</InstanceContext.Provider>;
}

export function useInstance(): InstanceValue {
  const value = useContext(InstanceContext);
  if (!value) throw new Error("useInstance must be used within InstanceProvider");
  return value;
}
