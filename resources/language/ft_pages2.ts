<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>混响低切：</source>
        <translation>混響低切：</translation>
    </message>
    <message>
        <source>混响高切：</source>
        <translation>混響高切：</translation>
    </message>
    <message>
        <source>回声低切：</source>
        <translation>回聲低切：</translation>
    </message>
    <message>
        <source>回声高切：</source>
        <translation>回聲高切：</translation>
    </message>
    <message>
        <source>效果模式：</source>
        <translation>效果模式：</translation>
    </message>
    <message>
        <source>Echo-A Rep</source>
        <translation>回聲A次數</translation>
    </message>
    <message>
        <source>Echo-A Dly</source>
        <translation>回聲A延時</translation>
    </message>
    <message>
        <source>Echo-A Vol</source>
        <translation>回聲A音量</translation>
    </message>
    <message>
        <source>Echo-B Vol</source>
        <translation>回聲B音量</translation>
    </message>
    <message>
        <source>Echo-B H_Cut</source>
        <translation>回聲B高切</translation>
    </message>
    <message>
        <source>Echo-B L/R</source>
        <translation>回聲B L/R</translation>
    </message>
    <message>
        <source>Echo-B Rep</source>
        <translation>回聲B次數</translation>
    </message>
    <message>
        <source>Echo-B Dly</source>
        <translation>回聲B延時</translation>
    </message>
    <message>
        <source>Echo Rep</source>
        <translation>回聲次數</translation>
    </message>
    <message>
        <source>Echo Dly</source>
        <translation>回聲延時</translation>
    </message>
    <message>
        <source>Echo Vol</source>
        <translation>回聲音量</translation>
    </message>
    <message>
        <source>REV Vol</source>
        <translation>混響音量</translation>
    </message>
    <message>
        <source>REV 1 Time</source>
        <translation>混響時間1</translation>
    </message>
    <message>
        <source>REV 2 Time</source>
        <translation>混響時間2</translation>
    </message>
    <message>
        <source>REV 3 Time</source>
        <translation>混響時間3</translation>
    </message>
    <message>
        <source>REV Dly</source>
        <translation>混響延時</translation>
    </message>
    <message>
        <source>REV H_Cut1</source>
        <translation>混響高切1</translation>
    </message>
    <message>
        <source>REV H_Cut2</source>
        <translation>混響高切2</translation>
    </message>
    <message>
        <source>C Music Vol:</source>
        <translation>音樂到中置音量：</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>話筒到中置音量：</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>效果到中置開關：</translation>
    </message>
</context>
<context>
    <name>Effect</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>混响低切：</source>
        <translation>混響低切：</translation>
    </message>
    <message>
        <source>混响高切：</source>
        <translation>混響高切：</translation>
    </message>
    <message>
        <source>回声低切：</source>
        <translation>回聲低切：</translation>
    </message>
    <message>
        <source>回声高切：</source>
        <translation>回聲高切：</translation>
    </message>
    <message>
        <source>效果模式：</source>
        <translation>效果模式：</translation>
    </message>
</context>
<context>
    <name>CentreOut</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>C Music Vol:</source>
        <translation>音樂到中置音量：</translation>
    </message>
    <message>
        <source>C MIC Vol:</source>
        <translation>話筒到中置音量：</translation>
    </message>
    <message>
        <source>EFF IN C:</source>
        <translation>效果到中置開關：</translation>
    </message>
</context>
<context>
    <name>mode_effect1</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Echo-A Rep</source>
        <translation>回聲A次數</translation>
    </message>
    <message>
        <source>Echo-A Dly</source>
        <translation>回聲A延時</translation>
    </message>
    <message>
        <source>Echo-A Vol</source>
        <translation>回聲A音量</translation>
    </message>
    <message>
        <source>Echo-B Vol</source>
        <translation>回聲B音量</translation>
    </message>
    <message>
        <source>Echo-B H_Cut</source>
        <translation>回聲B高切</translation>
    </message>
    <message>
        <source>Echo-B L/R</source>
        <translation>回聲B L/R</translation>
    </message>
    <message>
        <source>Echo-B Rep</source>
        <translation>回聲B次數</translation>
    </message>
    <message>
        <source>Echo-B Dly</source>
        <translation>回聲B延時</translation>
    </message>
</context>
<context>
    <name>mode_effect2</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Echo Rep</source>
        <translation>回聲次數</translation>
    </message>
    <message>
        <source>Echo Dly</source>
        <translation>回聲延時</translation>
    </message>
    <message>
        <source>Echo Vol</source>
        <translation>回聲音量</translation>
    </message>
    <message>
        <source>REV Vol</source>
        <translation>混響音量</translation>
    </message>
    <message>
        <source>REV 1 Time</source>
        <translation>混響時間1</translation>
    </message>
    <message>
        <source>REV 2 Time</source>
        <translation>混響時間2</translation>
    </message>
    <message>
        <source>REV 3 Time</source>
        <translation>混響時間3</translation>
    </message>
    <message>
        <source>REV Dly</source>
        <translation>混響延時</translation>
    </message>
    <message>
        <source>REV H_Cut1</source>
        <translation>混響高切1</translation>
    </message>
    <message>
        <source>REV H_Cut2</source>
        <translation>混響高切2</translation>
    </message>
</context>
</TS>
